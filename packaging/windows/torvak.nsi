; SPDX-License-Identifier: GPL-3.0-or-later
; The setup program a Windows player runs: it installs the game with everything it needs (Qt's
; DLLs and plugins, the MinGW-w64 runtime) into the programs folder, puts it in the Start
; menu and in the list of installed programs, and takes it all away again. A version already
; installed, older or the same, is removed by its own uninstaller first. /S installs and
; removes without a window. Made by scripts/package windows, which gives:
;   VERSION    the changelog's version (1.0)        VERSION4  the same in four parts (1.0.0.0)
;   OUTFILE    the setup program to write           ICON      the game's icon
;   FILES      the list of File lines (files.nsh)   REMOVE    the list of Delete lines (remove.nsh)
;   SIZE_KB    what the installed files take, in KiB
Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
SetDatablockOptimize on
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Torvak"
!define PUBLISHER "The Torvak developers"

Name "Torvak"
BrandingText "Torvak ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Torvak"
Icon "${ICON}"
UninstallIcon "${ICON}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Torvak"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Torvak ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\torvak_P.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; A version installed before is updated where it lies.
Function .onInit
    SetRegView 64
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $0 "" +2
    StrCpy $INSTDIR $0
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Torvak"
    SetShellVarContext all
    ; What the version before installed goes with its own uninstaller, which knows its files;
    ; run in place (_?=), it is removed after.
    IfFileExists "$INSTDIR\uninstall.exe" 0 fresh
        ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
        Delete "$INSTDIR\uninstall.exe"
    fresh:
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
; player put there is taken.
Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Torvak.lnk"
    !include "${REMOVE}"
    Delete "$INSTDIR\uninstall.exe"
    SetOutPath "$TEMP"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
