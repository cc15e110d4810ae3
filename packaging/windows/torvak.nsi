; SPDX-License-Identifier: GPL-3.0-or-later
; The setup program a Windows player runs: it installs the game with everything it needs (Qt's
; DLLs and plugins, the MinGW-w64 runtime) into the programs folder, puts it in the Start
; menu and in the list of installed programs, and takes it all away again. /S installs and
; removes without a window. Made by scripts/package windows, which gives:
;   VERSION    the changelog's version (1.0)        VERSION4  the same in four parts (1.0.0.0)
;   OUTFILE    the setup program to write           ICON      the game's icon
;   FILES      the list of File lines (files.nsh)   REMOVE    the list of Delete lines (remove.nsh)
;   SIZE_KB    what the installed files take, in KiB
; It never leaves half a game: it changes nothing while the game runs or while a file of it
; can't be written, the version installed goes by its own uninstaller wherever it lies, and a
; newer one stays unless the player agrees. Where it stops, it ends with the reason's code
; (under /S too, where it asks nothing):
;   2  a file could not be written or removed     3  the game is running
;   4  a newer version is installed               5  Windows is older than 10 1809
Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
SetDatablockOptimize on
RequestExecutionLevel admin
; A file that can't be written stops the install: "Ignore" would keep the old file and report
; success, under /S without asking.
AllowSkipFiles off

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Torvak"
!define PUBLISHER "The Torvak developers"
; The names torvak_P.exe holds while it runs (table/torvakprogram.cpp).
!define RUNNING_MUTEX "io.github.torvak.Torvak"
!define FAILED 2
!define RUNNING 3
!define NEWER_INSTALLED 4
!define WINDOWS_TOO_OLD 5

Name "Torvak"
BrandingText "Torvak ${VERSION}"
OutFile "${OUTFILE}"
; The folder of the version installed is the default; /D= and the folder page choose another.
InstallDir "$PROGRAMFILES64\Torvak"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "${__FILEDIR__}/versions.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Started from here the game would run elevated, as the setup program does (under
; over-the-shoulder elevation even as the administrator's account): Explorer, the player's
; own shell, starts it as the player.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsPlayer
; The finish page's second box, unticked: a shortcut on the desktop, for those who want one.
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Verknüpfung auf dem Desktop anlegen"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION DesktopShortcut
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; In the language of the pages, which LANG_GERMAN is defined by: Explorer shows a German
; program's description as the player reads it.
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Torvak"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installationsprogramm für Torvak ${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GPL-3.0-or-later"

; The files of the game, one line each, made from the Delete lines: checks run over them where
; FILE_CHECK names the macro.
!tempfile GAME_FILES
; (makensis hands !system's backslashes on as slashes: the pattern has none.)
!system `sed -n 's/^Delete ".INSTDIR./!insertmacro GameFile "/p' "${REMOVE}" >"${GAME_FILES}"` = 0
!macro GameFile PATH
    !insertmacro ${FILE_CHECK} "${PATH}"
!macroend
; In $R7's folder: one that is there and can't be opened for writing, as Windows refuses for
; a program or DLL in use and a file another program holds without sharing it.
!macro Unwritable PATH
    ${If} $R5 == ""
    ${AndIf} ${FileExists} "$R7\${PATH}"
        ClearErrors
        FileOpen $R6 "$R7\${PATH}" a
        ${If} ${Errors}
            StrCpy $R5 "$R7\${PATH}"
        ${Else}
            FileClose $R6
        ${EndIf}
    ${EndIf}
!macroend
!macro Left PATH
    ${If} $R5 == ""
    ${AndIf} ${FileExists} "$R7\${PATH}"
        StrCpy $R5 "$R7\${PATH}"
    ${EndIf}
!macroend

!macro GameFunctions UN
; Where Torvak runs, in this session or another, the player is asked to close it; else, or
; under /S, nothing is changed and the program ends with RUNNING.
Function ${UN}CloseRunningGame
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${RUNNING_MUTEX}") p .r0 ?e'
        Pop $1
        ; Another account's game: its name is there, only not open to us.
        ${If} $0 = 0
        ${AndIf} $1 <> 5
            System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\${RUNNING_MUTEX}") p .r0 ?e'
            Pop $1
        ${EndIf}
        ${If} $0 = 0
        ${AndIf} $1 <> 5
            Return
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Torvak läuft noch.$\n$\nBitte beenden Sie das Spiel und klicken Sie dann auf „Wiederholen“." \
            /SD IDCANCEL IDRETRY +2
        ${Break}
    ${Loop}
    SetErrorLevel ${RUNNING}
    Quit
FunctionEnd

; $R5: the first of the game's files in $R7 that can't be written, or empty.
Function ${UN}FindUnwritable
    StrCpy $R5 ""
    !define /redef FILE_CHECK Unwritable
    !include "${GAME_FILES}"
FunctionEnd
!macroend
!insertmacro GameFunctions ""
!insertmacro GameFunctions "un."

; $R5: the first of the game's files still in $R7, or empty.
Function un.FindLeft
    StrCpy $R5 ""
    !define /redef FILE_CHECK Left
    !include "${GAME_FILES}"
FunctionEnd
!delfile "${GAME_FILES}"

Var OldVersion
Var OldFolder
; Set once the old version's files may be gone: a failure after that takes the new ones too.
Var Changing

Function .onInit
    ${IfNot} ${AtLeastBuild} 17763
        MessageBox MB_OK|MB_ICONSTOP "Torvak braucht Windows 10 ab Version 1809 oder Windows 11.$\n$\nAuf diesem Windows läuft es nicht; es wird nicht installiert." /SD IDOK
        SetErrorLevel ${WINDOWS_TOO_OLD}
        Quit
    ${EndIf}
    Call CloseRunningGame
    ReadRegStr $OldVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $OldFolder HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $OldVersion != ""
        ${CompareVersions} $OldVersion "${VERSION}" $0
        ${If} $0 = 1
            MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Torvak $OldVersion ist installiert, eine neuere Version als diese.$\n$\nSoll es durch die ältere Version ${VERSION} ersetzt werden?" \
                /SD IDNO IDYES older_agreed
            SetErrorLevel ${NEWER_INSTALLED}
            Quit
            older_agreed:
        ${EndIf}
    ${EndIf}
FunctionEnd

Function .onInstFailed
    ${If} $Changing == 1
        !include "${REMOVE}"
        Delete "$INSTDIR\uninstall.exe"
        SetOutPath "$TEMP"
        RMDir "$INSTDIR"
    ${EndIf}
FunctionEnd

Function StartAsPlayer
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\torvak_P.exe"'
FunctionEnd

Function DesktopShortcut
    SetShellVarContext all
    CreateShortcut "$DESKTOP\Torvak.lnk" "$INSTDIR\torvak_P.exe" "" "$INSTDIR\torvak_P.exe" 0 \
        SW_SHOWNORMAL "" "Fünf-Karten-Poker für zwei Spieler an einem Bildschirm"
FunctionEnd

Function un.onInit
    Call un.CloseRunningGame
FunctionEnd

Section "Torvak"
    SetShellVarContext all
    ; The game may have been started while the folder page showed.
    Call CloseRunningGame
    ; Nothing is changed before every file that this version replaces and the old one's
    ; uninstaller removes can be written.
    StrCpy $R7 $INSTDIR
    Call FindUnwritable
    ${If} $R5 == ""
    ${AndIf} $OldFolder != ""
        StrCpy $R7 $OldFolder
        Call FindUnwritable
    ${EndIf}
    ${If} $R5 != ""
        MessageBox MB_OK|MB_ICONSTOP "$R5 lässt sich nicht ändern: ein Programm hält die Datei offen.$\n$\nBitte schließen Sie es und starten Sie das Setup erneut. Es wurde nichts geändert." /SD IDOK
        SetErrorLevel ${FAILED}
        Quit
    ${EndIf}
    ; The version installed goes by its own uninstaller, which knows its files, from the folder
    ; it was installed to; run in place (_?=), it reports how that went, and is removed after.
    ${If} $OldFolder == ""
        StrCpy $OldFolder $INSTDIR
    ${EndIf}
    ${If} ${FileExists} "$OldFolder\uninstall.exe"
        ClearErrors
        ExecWait '"$OldFolder\uninstall.exe" /S _?=$OldFolder' $0
        ${If} ${Errors}
            StrCpy $0 ${FAILED}
        ${EndIf}
        ${If} $0 <> 0
            MessageBox MB_OK|MB_ICONSTOP "Die installierte Version in $OldFolder ließ sich nicht entfernen (Fehler $0).$\n$\nTorvak ${VERSION} wurde nicht installiert." /SD IDOK
            SetErrorLevel $0
            Quit
        ${EndIf}
        StrCpy $Changing 1
        Delete "$OldFolder\uninstall.exe"
        RMDir "$OldFolder"
    ${EndIf}
    StrCpy $Changing 1
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Torvak.lnk" "$INSTDIR\torvak_P.exe" "" "$INSTDIR\torvak_P.exe" 0 \
        SW_SHOWNORMAL "" "Fünf-Karten-Poker für zwei Spieler an einem Bildschirm"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Torvak"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\torvak_P.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Exactly the files installed, and the folders they made where they are empty then: nothing a
; player put there is taken. Nothing goes while a file of them can't be removed; the
; uninstaller, the shortcuts and the entry go only after the last of them, so that a removal
; that failed half-way can be done again.
Section "Uninstall"
    SetShellVarContext all
    Call un.CloseRunningGame
    StrCpy $R7 $INSTDIR
    Call un.FindUnwritable
    ${If} $R5 != ""
        MessageBox MB_OK|MB_ICONSTOP "$R5 lässt sich nicht entfernen: ein Programm hält die Datei offen.$\n$\nBitte schließen Sie es und entfernen Sie Torvak dann erneut. Es wurde nichts geändert." /SD IDOK
        SetErrorLevel ${FAILED}
        Quit
    ${EndIf}
    !include "${REMOVE}"
    Call un.FindLeft
    ${If} $R5 != ""
        MessageBox MB_OK|MB_ICONSTOP "Torvak ist nicht ganz entfernt: $R5 ließ sich nicht löschen.$\n$\nDer Eintrag in der Liste der Programme bleibt, damit Sie es erneut entfernen können." /SD IDOK
        SetErrorLevel ${FAILED}
        Quit
    ${EndIf}
    Delete "$SMPROGRAMS\Torvak.lnk"
    Delete "$DESKTOP\Torvak.lnk"
    Delete "$INSTDIR\uninstall.exe"
    SetOutPath "$TEMP"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
