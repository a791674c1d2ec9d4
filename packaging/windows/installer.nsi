; The Italian installer of Radavadi for Windows, made by scripts/build-windows with makensis:
;   makensis -DVERSION=1.0.0 -DSOURCE=<program folder> -DFILES=<uninstall list> -DOUTFILE=<setup.exe> installer.nsi
; The data (cards, photos, attachments, the password file, settings, backups) live beside the
; executable, so the program goes into a folder the user can write, by default
; %LOCALAPPDATA%\Programs\Radavadi, without administrator rights. An update over an earlier
; installation replaces the program's own files only; the uninstaller removes them and deletes the
; data only when the user says so (never in silent mode).

; A 64-bit installer for the 64-bit program (and for Wine without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Radavadi"

Name "Radavadi ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Radavadi"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Radavadi ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1040 "ProductName" "Radavadi"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di Radavadi"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "Radavadi"

!define MUI_ICON "${SOURCE}/radavadi.ico"
!define MUI_UNICON "${SOURCE}/radavadi.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\radavadi.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Avvia Radavadi"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

Section "Radavadi"
    SetOutPath "$INSTDIR"
    ; The program's own files, replaced by an update.
    SetOverwrite on
    File /r /x unins000.dll "${SOURCE}/*.*"
    ; The password file holds the user's password: an update keeps the one in the folder.
    SetOverwrite off
    File "${SOURCE}/unins000.dll"
    SetOverwrite on

    WriteUninstaller "$INSTDIR\Disinstalla.exe"
    CreateDirectory "$SMPROGRAMS\Radavadi"
    CreateShortcut "$SMPROGRAMS\Radavadi\Radavadi.lnk" "$INSTDIR\radavadi.exe" "" "$INSTDIR\radavadi.ico" 0
    CreateShortcut "$SMPROGRAMS\Radavadi\Guida di Radavadi.lnk" "$INSTDIR\Guida.pdf"
    CreateShortcut "$SMPROGRAMS\Radavadi\Disinstalla Radavadi.lnk" "$INSTDIR\Disinstalla.exe"
    CreateShortcut "$DESKTOP\Radavadi.lnk" "$INSTDIR\radavadi.exe" "" "$INSTDIR\radavadi.ico" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Radavadi"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Radavadi"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\radavadi.ico"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Disinstalla.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Disinstalla.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Only the files the installer put there: the archives, photos, attachments, backups and
    ; settings the program made stay.
    !include "${FILES}"
    Delete "$INSTDIR\Disinstalla.exe"
    Delete "$SMPROGRAMS\Radavadi\Radavadi.lnk"
    Delete "$SMPROGRAMS\Radavadi\Guida di Radavadi.lnk"
    Delete "$SMPROGRAMS\Radavadi\Disinstalla Radavadi.lnk"
    RMDir "$SMPROGRAMS\Radavadi"
    Delete "$DESKTOP\Radavadi.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ; The data go only on an explicit yes; the answer in silent mode is no.
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Eliminare anche i dati di Radavadi (schede, foto, allegati, password e copie di sicurezza) dalla cartella $INSTDIR?$\r$\nLa scelta non si può annullare." \
        /SD IDNO IDYES remove_data
    RMDir "$INSTDIR"
    Goto done
remove_data:
    RMDir /r "$INSTDIR"
done:
SectionEnd
