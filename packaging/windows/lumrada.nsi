; The Windows installer of Лумрада, made by scripts/windows/build.sh with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1 -DVERSION4=0.1.0.0 -DSTAGE=<folder with the programs>
;            -DARCH=i686|x86_64 -DICON=lumrada.ico -DOUTFILE=… lumrada.nsi
; Installs lumrada.exe and lumrada-files.exe into Program Files with the licence texts, a Start-menu
; entry and an uninstaller. The installer itself is 32-bit, so that it starts on every Windows and
; can say what does not fit: it refuses a Windows older than 7 SP1, and 64-bit programs
; (ARCH=x86_64) on a 32-bit Windows. The 32-bit programs (ARCH=i686) go into the 32-bit
; Program Files on either.
;   uninstall.exe [/S] [/REMOVESETTINGS]   the teacher's own settings (the access password, the
;                   remembered folders, the recovery journals) stay unless asked for or answered so
Unicode true
Target x86-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true
ManifestSupportedOS Win7 Win8 Win8.1 Win10

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"

!ifndef VERSION | VERSION4 | STAGE | ICON | OUTFILE | ARCH
  !error "VERSION, VERSION4, STAGE, ICON, OUTFILE and ARCH must be defined"
!endif

!define PRODUCT "Лумрада"
!define PUBLISHER "Разработчики Лумрады"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumrada"
; Where the programs keep the teacher's settings and journals: %LOCALAPPDATA%\lumrada.
!define SETTINGS_FOLDER "$LOCALAPPDATA\lumrada"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
!if ${ARCH} == "x86_64"
  InstallDir "$PROGRAMFILES64\${PRODUCT}"
!else
  InstallDir "$PROGRAMFILES32\${PRODUCT}"
!endif
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GNU GPL 3 или более поздняя"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; "Запустить" starts the program through Explorer, that is as the user who logged in and with
; their rights, not as the administrator whose rights the installer runs with: the program keeps
; its password and folders in the profile of whoever runs it.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsLoggedInUser

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function RunAsLoggedInUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\lumrada.exe"'
FunctionEnd

!macro RefuseOldWindows
  StrCpy $0 ok
  ${IfNot} ${AtLeastWin7}
    StrCpy $0 old
  ${ElseIf} ${IsWin7}
  ${AndIfNot} ${AtLeastServicePack} 1
    StrCpy $0 old
  ${EndIf}
  ${If} $0 == old
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} работает в Windows 7 с пакетом обновления 1 (SP1), Windows 8, 8.1, 10 и 11. \
      На этом компьютере Windows старше, и программа здесь не запустится. Установка прервана." /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RefuseOldWindows
!if ${ARCH} == "x86_64"
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Это установщик для 64-разрядной Windows, а здесь Windows 32-разрядная. \
      Возьмите установщик без «x64» в имени: он подходит для любой Windows 7 SP1–11." /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
  SetRegView 64
!endif
  ; The folder of an earlier installation, if any.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

; Earlier versions installed 64-bit programs into the 64-bit Program Files: their uninstaller takes
; them and their entry away (the teacher's settings stay), so that one Лумрада remains.
!macro RemoveEarlier64BitInstallation
!if ${ARCH} != "x86_64"
  ${If} ${RunningX64}
    SetRegView 64
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    SetRegView 32
    ${If} $1 != ""
    ${AndIf} $1 != $INSTDIR
    ${AndIf} ${FileExists} "$1\uninstall.exe"
      DetailPrint "Удаляется прежняя 64-разрядная версия из $1"
      ExecWait '"$1\uninstall.exe" /S _?=$1'
      Delete "$1\uninstall.exe"
      RMDir "$1"
    ${EndIf}
  ${EndIf}
!endif
!macroend

Section "${PRODUCT}"
  SetShellVarContext all
  !insertmacro RemoveEarlier64BitInstallation
  SetOutPath "$INSTDIR"
  File "${STAGE}/lumrada.exe"
  File "${STAGE}/lumrada-files.exe"
  File "${STAGE}/LICENSE.txt"
  File "${STAGE}/README.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}/licences/*"

  ; The shortcut starts the program in its own folder: started there without a folder argument,
  ; it asks which test folder to open (the quiz files live beside the quiz program, not here).
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\lumrada.exe" "" "$INSTDIR\lumrada.exe" 0

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lumrada.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size that "Программы и компоненты" shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
!if ${ARCH} == "x86_64"
  SetRegView 64
!endif
FunctionEnd

; The teacher's own settings stay unless /REMOVESETTINGS is given or the teacher answers "Да"
; ("Нет", the default button, and a silent uninstall keep them).
Function un.RemoveSettings
  SetShellVarContext current
  ${IfNot} ${FileExists} "${SETTINGS_FOLDER}\*.*"
    Return
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${If} ${Errors}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Удалить и ваши настройки Лумрады: пароль доступа, запомненную папку теста и журналы восстановления?$\r$\n$\r$\n\
      «Нет» оставит их для следующей установки." /SD IDNO IDYES remove
    Return
  ${EndIf}
  remove:
  RMDir /r "${SETTINGS_FOLDER}"
FunctionEnd

Section "Uninstall"
  Call un.RemoveSettings
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\lumrada.exe"
  Delete "$INSTDIR\lumrada-files.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
