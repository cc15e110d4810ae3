; SPDX-License-Identifier: GPL-3.0-or-later
; Two of the changelog's versions compared as dpkg orders the forms they take: dotted numbers
; part by part as numbers, a missing part 0 (0.9 < 0.10 < 1.0 = 1.0.0 < 1.0.1), and a version
; with a "~" part before the same without it (1.0~rc1 < 1.0), two "~" parts by their numbers
; (1.0~2 < 1.0~10; letters aren't ordered: 1.0~rc1 and 1.0~rc2 count as the same, and the
; second is installed over the first as a repair). A string comparison would put 0.10
; before 0.9 and 1.0~rc1 after 1.0.
;   ${CompareVersions} A B RESULT      RESULT: 1 where A is the newer, -1 where B is, 0 where the same
!include "LogicLib.nsh"
!include "WordFunc.nsh"

!macro CompareVersionsCall A B RESULT
    Push `${A}`
    Push `${B}`
    Call CompareVersions
    Pop ${RESULT}
!macroend
!define CompareVersions `!insertmacro CompareVersionsCall`

; VERSION split at its first "~": BASE before it, TILDE "~" or empty, REST after it.
!macro _TorvakSplitTilde VERSION BASE TILDE REST
    StrCpy $R9 0
    ${Do}
        StrCpy ${TILDE} ${VERSION} 1 $R9
        ${IfThen} ${TILDE} == "" ${|} ${ExitDo} ${|}
        ${IfThen} ${TILDE} == "~" ${|} ${ExitDo} ${|}
        IntOp $R9 $R9 + 1
    ${Loop}
    StrCpy ${BASE} ${VERSION} $R9
    IntOp $R9 $R9 + 1
    StrCpy ${REST} ${VERSION} "" $R9
!macroend

Function CompareVersions
    Exch $R1
    Exch
    Exch $R0
    Push $R2
    Push $R3
    Push $R4
    Push $R5
    Push $R6
    Push $R7
    Push $R8
    Push $R9
    !insertmacro _TorvakSplitTilde $R0 $R2 $R3 $R4
    !insertmacro _TorvakSplitTilde $R1 $R5 $R6 $R7
    ; WordFunc's VersionCompare: 0 the same, 1 the first newer, 2 the second.
    ${VersionCompare} $R2 $R5 $R8
    ${If} $R8 == 0
        ${If} "$R3$R6" == "~~"
            ${VersionCompare} $R4 $R7 $R8
        ${ElseIf} $R3 == "~"
            StrCpy $R8 2
        ${ElseIf} $R6 == "~"
            StrCpy $R8 1
        ${EndIf}
    ${EndIf}
    ${If} $R8 == 2
        StrCpy $R8 -1
    ${EndIf}
    StrCpy $R0 $R8
    Pop $R9
    Pop $R8
    Pop $R7
    Pop $R6
    Pop $R5
    Pop $R4
    Pop $R3
    Pop $R2
    Exch
    Pop $R1
    Exch $R0
FunctionEnd
