; SPDX-License-Identifier: GPL-3.0-or-later
; The setup program's comparison of versions (packaging/windows/versions.nsh), a table of
; cases run under Wine by installer.sh: each case that compares otherwise is written to
; versions.txt beside the program, and the exit code is their number.
;   makensis -DOUTFILE=versions.exe tests/windows/versions.nsi
Unicode true
Target amd64-unicode
OutFile "${OUTFILE}"
SilentInstall silent
RequestExecutionLevel user
!include "${__FILEDIR__}/../../packaging/windows/versions.nsh"

Var Log
Var Failed
!macro Case A B EXPECTED
    ${CompareVersions} "${A}" "${B}" $0
    ${If} $0 != ${EXPECTED}
        FileWrite $Log "${A} against ${B}: $0, not ${EXPECTED}$\r$\n"
        IntOp $Failed $Failed + 1
    ${EndIf}
!macroend

Section
    StrCpy $Failed 0
    FileOpen $Log "$EXEDIR\versions.txt" w
    !insertmacro Case 1.0 0.9 1
    !insertmacro Case 0.9 1.0 -1
    !insertmacro Case 1.0 1.0 0
    !insertmacro Case 1.0 1.0.0 0
    !insertmacro Case 1.0.1 1.0 1
    !insertmacro Case 1.0 1.0.1 -1
    !insertmacro Case 0.10 0.9 1
    !insertmacro Case 1.9 1.10 -1
    !insertmacro Case 2.0 1.99.9 1
    !insertmacro Case 1.0~rc1 1.0 -1
    !insertmacro Case 1.0 1.0~rc1 1
    !insertmacro Case 1.0~2 1.0~10 -1
    !insertmacro Case 1.0.1~rc1 1.0 1
    !insertmacro Case 0.9 1.0~rc1 -1
    FileClose $Log
    SetErrorLevel $Failed
SectionEnd
