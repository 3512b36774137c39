<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Urheberrechtshinweise</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Softwarelizenzvertrag</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel und Tessik sind Marken von Corvane.&lt;br&gt;Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Softwarelizenz</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Willkommen zur Vistrel-Tour!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Sehen wir uns einige der wichtigsten Funktionen der App an.

P.S. Wenn Sie die Tour jetzt überspringen, werden Sie nicht erneut dazu aufgefordert.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Tour überspringen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Tour beenden</translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation>Beta</translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation>Unbekannter Titel</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>Die Beschreibung dieses Moduls kann nicht angezeigt werden, da es nicht in unserer Datenbank ist. Über den Link unten können Sie ein Ticket eröffnen, und wir nehmen die Spielinformationen in die Datenbank auf. Melden Sie sich gerne auch bei uns, wenn es ein selbst entwickeltes Homebrew-Spiel ist und Sie Ihr Artwork hier sehen möchten.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Modulinformationen einreichen</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>Unveröffentlicht</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Unbekannter Entwickler</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Offizielles Modul</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Inoffizielles Modul</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Nicht erkanntes Modul</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Schreibgeschütztes Modul</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Wiederbeschreibbares Modul</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Tipp: Erfahren Sie, wie Sie Ihre GB Camera als Webcam verwenden</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>mit dieser Anleitung</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Stellen Sie sicher, dass Ihr Modul richtig eingesteckt ist und seine Kontakte sauber sind.
Entfernen Sie das Modul nicht, während ein Vorgang läuft.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Bitte stecken Sie ein Modul ein</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>Cheatcodes</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>Aktiviere vordefinierte Cheats oder nutze Cheats aus dem Internet, um dein Spielerlebnis zu verändern – von Fähigkeiten und Spielmechaniken bis zu Audioeffekten. Schalte das automatische Speichern aus, damit der Spielstand deines Moduls nicht überschrieben wird, während Cheats aktiv sind.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Emulationskerne (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Eigenen Emulationskern laden</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>Die Datei des Emulationskerns konnte nicht in den Ordner für eigene Emulationskerne kopiert werden.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>Emulationskern konnte nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>Datei konnte nicht zum Schreiben geöffnet werden</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>ZIP-Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>Keine Emulationskern-Bibliothek im Archiv</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Downloadfehler</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Unterstützte Funktionen</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Automatisches Speichern auf Modul</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Emulator-Einstellungen</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Cheats</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Unterstützung für Erfolge</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shader</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Vibration</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>Für dieses Lesegerät gibt es keinen eingebauten Emulationskern.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>Die Datei %1 steht dem eingebauten Emulationskern im Weg und konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>Der eingebaute Emulationskern konnte nicht nach %1 geschrieben werden. Bitte prüfen Sie, ob der Ordner beschreibbar ist und der Datenträger nicht voll ist.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>Der eingebaute Emulationskern %1 konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Offiziell unterstützt</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Alternativer Emulationskern</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Emulationskern wählen</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Sie können den Emulationskern für Ihr Tessik-Gerät ändern. Laden Sie einen Emulationskern online herunter oder verwenden Sie Ihren eigenen. Denken Sie jedoch daran: Nur einige Emulationskerne werden von Corvane vollständig unterstützt und gewährleisten die volle Kompatibilität aller Funktionen.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Eigener Emulationskern</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>Ihr eigener Emulationskern</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Unterstützte Systeme</translation>
    </message>
    <message>
        <source>Game Boy</source>
        <translation>Game Boy</translation>
    </message>
    <message>
        <source>Game Boy Color</source>
        <translation>Game Boy Color</translation>
    </message>
    <message>
        <source>Game Boy Advance</source>
        <translation>Game Boy Advance</translation>
    </message>
    <message>
        <source>Super Nintendo</source>
        <translation>Super Nintendo</translation>
    </message>
    <message>
        <source>Nintendo 64</source>
        <translation>Nintendo 64</translation>
    </message>
</context>
<context>
    <name>CustomCheatCodesWidget</name>
    <message>
        <source>Custom Cheats</source>
        <translation>Eigene Cheats</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Füge deine eigenen Cheats hinzu...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>Eigene Cheats brauchen ein Spiel aus der Spieledatenbank.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Beschreibung...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>Code...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>Datenfluss:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> Standard</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Joystick-Totzone</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Skaliert</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Laden fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>Integritätsprüfung der Spielstände fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>Die Spielstanddaten unterscheiden sich zwischen den Lesedurchgängen. Bitte reinigen Sie die Kontakte des Moduls und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Schreiben der Uhr fehlgeschlagen</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>Der Spielstand wurde geschrieben, aber die Uhr des Moduls konnte nicht gestellt werden. Bitte reinigen Sie die Kontakte des Moduls und schreiben Sie den Spielstand erneut.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>Integritätsprüfung der Spieldaten fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel hat eine Abweichung zwischen den erwarteten und den gesicherten Spieldaten festgestellt. Bitte reinigen Sie die Kontakte des Moduls und versuchen Sie es erneut, damit die Daten stimmen.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>Integritätsprüfung des Spielstands fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>Der auf das Modul geschriebene Spielstand stimmt nicht mit den zurückgelesenen Daten überein. Bitte reinigen Sie die Kontakte des Moduls und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>Verbindung zum Modul instabil!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel hat ein Kontaktproblem festgestellt. Bitte reinigen Sie die Kontakte des Moduls, stecken Sie es richtig ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>Homebrew-Upload konnte nicht gestartet werden!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>Beim Starten des Homebrew-Uploads ist ein Fehler aufgetreten. Bitte starten Sie die Anwendung neu und schließen Sie das Tessik-Gerät erneut an. Besteht das Problem weiter, wenden Sie sich an unser Support-Team.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>Leere Datei angegeben!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Das Homebrew-Spiel, das Sie hochladen möchten, hat laut Vistrel 0 Bytes. Bitte prüfen Sie, ob die Daten stimmen, die Sie hochladen möchten.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>Der Anschluss des Lesegeräts wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Schreiben des Spielstands unterbrochen</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>Das Lesegerät hat nicht mehr geantwortet oder wurde abgezogen, während der Spielstand auf das Modul geschrieben wurde; das Modul kann jetzt einen halb geschriebenen Spielstand enthalten. Der neueste Spielstand wird im Tresor aufbewahrt: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulsieren</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>Stroboskop</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Löschen des Homebrew-Moduls fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel konnte den Inhalt des Homebrew-Moduls nicht löschen. Bitte reinigen Sie die Kontakte des Moduls und versuchen Sie es erneut. Besteht das Problem weiter, wenden Sie sich an unser Support-Team.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>Integritätsprüfung des Homebrew-Moduls fehlgeschlagen!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>Das Modul wurde gelöscht, aber die geschriebenen Daten stimmen nicht mit den zurückgelesenen überein. Das kann bei manchen Homebrew-Modulen vorkommen. Prüfen Sie, ob das Spiel spielbar ist, auf einer Originalkonsole oder in Vistrel.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>Integritätsprüfung der geschriebenen Spieldaten fehlgeschlagen</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>Die gelesenen Daten stimmen nicht mit den geschriebenen überein.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Löschen des Homebrew-Moduls fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel konnte den Inhalt des Homebrew-Moduls nicht löschen. Bitte reinigen Sie die Kontakte des Moduls und versuchen Sie es erneut. Besteht das Problem weiter, wenden Sie sich an unser Support-Team.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Schreiben des Spielstands fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>Der Befehl zum Schreiben des Spielstands konnte nicht an das Gerät gesendet werden.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>LED-Effekte</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Wähle unten eine der Optionen, um den Zustand der LED deines Geräts festzulegen. Wähle ‚Statisch‘, damit das Licht an bleibt, oder ‚Aus‘, um es auszuschalten. Pulsieren und Stroboskop folgen in Kürze.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>Kein weiteres Lesegerät ist frei. Erweitere deine Sammlung auf shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Mehr ansehen</translation>
    </message>
</context>
<context>
    <name>Emulator</name>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements:

%1
OpenGL Details:
Version: %2
Renderer: %3
Vendor: %4</source>
        <translation>Ihre Grafikhardware erfüllt die Mindestanforderungen nicht:

%1
OpenGL-Details:
Version: %2
Renderer: %3
Hersteller: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>Spiel konnte nicht geladen werden! Das Spiel lässt sich nicht starten, achten Sie bitte darauf, dass das Modul sauber ist.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>Spielstand konnte nicht geladen werden! Der Emulationskern hat den Spielstand nicht geladen.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>Integritätsprüfung des ROMs fehlgeschlagen. Möchten Sie trotzdem weiter laden?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>Die Größe des Spielstands stimmt nicht. Möchten Sie trotzdem weiter laden?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>Spiel konnte nicht geladen werden! Der gewählte Emulationskern unterstützt das System dieses Moduls nicht. Bitte wählen Sie in den Einstellungen einen anderen Emulationskern.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Laden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Löschen fehlgeschlagen</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>Spielstand gespeichert</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>Spielstand geladen</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>Spielstand gelöscht</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Platz %1: %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  Shader installieren...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>Eingabe- &amp; Zusatzgeräte</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Emulationskern</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>Grundlegende Hardwareauswahl konfigurieren.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Controller und Controller-Vibration konfigurieren.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Einstellungen des Emulationskerns</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Multiplikator für die Vorspulgeschwindigkeit (erneut aktivieren)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Größe des Zurückspulpuffers (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Granularität des Zurückspulens</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Geschwindigkeit des Zurückspulens</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>High-Fidelity-Modus</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Emulation des RTC-Batteriezustands</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Gamepad-Vibration</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Spielstandprüfungen im Spiel</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>Eine Vorspulgeschwindigkeit über 2x kann in Kombination mit der Funktion „Automatisch auf Modul speichern“ unerwartete Fehler verursachen. Sie müssen das Vorspulen dann deaktivieren und wieder aktivieren, indem Sie auf die Vorspul-Schaltfläche klicken.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>Die Speichermenge (in MB), die für den Zurückspulpuffer reserviert wird. Ein größerer Puffer ermöglicht einen längeren Zurückspulverlauf, kann aber auch zu Systeminstabilität führen.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Speichert alle N Frames einen Zustand. Höhere Werte verbrauchen weniger Speicher, machen das Zurückspulen aber ungenauer.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Steuert die Wiedergabegeschwindigkeit der Zurückspul-Animation. Höhere Werte sind schneller.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Aktiviert den High-Fidelity-Modus, in dem Audio und Video mit Raten nahe an denen der Originalhardware laufen. Dies erhöht die CPU-Auslastung; deaktivieren Sie ihn, wenn Sie niedrige Bildraten bemerken.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Ist diese Einstellung Aktiviert, übernimmt der Emulator in der App den Zustand der Batterie Ihres Moduls (leer/nicht leer). Lassen Sie die Option Deaktiviert, wenn die Batterie Ihres Moduls leer ist, das emulierte Spiel aber trotzdem zeitbasierte Ereignisse bieten soll.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Aktiviert die Vibration in Spielen, die sie unterstützen. Für mehr Kompatibilität sollten Sie auch Game Boy Player Rumble aktivieren.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Aktiviert Integritätsprüfungen der Spielstanddaten im Spiel. Diese Funktion befindet sich noch in der Beta-Phase und funktioniert möglicherweise nicht mit allen Spielen.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>Jeder Frame (am flüssigsten)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>Alle 6 Frames (am ungenauesten)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>Alle %1 Frames</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>Achtung! Trennen Sie Ihr Gerät nicht.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>Bitte trennen Sie Ihr Gerät während der Aktualisierung NICHT und schalten Sie es NICHT aus. Die LED erlischt während der Aktualisierung. Eine Unterbrechung macht Ihr Gerät unbrauchbar und lässt die Garantie erlöschen. Mit Ihrer Zustimmung bestätigen Sie, dass Sie diese Hinweise verstanden haben.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>Wird aktualisiert...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Dies kann bis zu einer Minute dauern,
bitte trennen Sie das Gerät nicht.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Funktioniert es nicht?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Tipp: Staub auf den Kontakten des Moduls verhindert oft das Lesen. Reinigen Sie sie vorsichtig und stecken Sie das Modul erneut ein.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>So reinigen Sie die Kontakte</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pause/Fortsetzen</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neustart</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Vorspulen</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Zurückspulen</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>Die Mauseingabe verwendet vorkonfigurierte Belegungen. Bewege die Maus und klicke links oder rechts, um die Eingaben zu testen. Wenn nichts reagiert, stelle sicher, dass das Spiel Maussteuerung unterstützt.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>Die Lightgun-Eingabe verwendet vorkonfigurierte Mausbelegungen. Zielen: Maus bewegen. Abzug: Linksklick. Cursor: Rechtsklick. Pause: Mittelklick. Turbo: Links- + Rechtsklick. Wenn nichts reagiert, stelle sicher, dass das Spiel Lightgun-Steuerung unterstützt.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Die Vistrel-Software bringt vorkonfigurierte Belegungen für die meisten Gamepads mit. Drücke Tasten auf deinem Controller oder deiner Tastatur, um sie zu testen.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Brauchst du Hilfe?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Neubelegung abbrechen</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Tasten neu belegen</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Melde dich&lt;/a&gt; mit deinem %1-Konto an.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Bei %1 anmelden</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>Du hast noch kein %1-Konto?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Registrieren&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Ungültiger Benutzername oder ungültiges Passwort. Bitte überprüfe deine Anmeldedaten und versuche es erneut.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Die Authentifizierung bei Discord ist fehlgeschlagen. Bitte versuche es erneut.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>Discord ist in dieser Version von Vistrel nicht verfügbar.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Authentifizierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Hardcore-Modus (Neustart des Emulators erforderlich)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Encore-Modus (Neustart des Emulators erforderlich)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Bestenlisten-Benachrichtigungen einblenden</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Bestenlisten-Tracker einblenden</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Fortschrittsanzeige einblenden</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Herausforderungsanzeigen einblenden</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Deaktiviert Cheats, Zurückspulen, Speicherstände und Zeitlupe. Im Hardcore-Modus freigeschaltete Erfolge werden besonders gekennzeichnet, damit du anderen zeigen kannst, was du ohne die Hilfsfunktionen des Emulators erreicht hast.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Aktiviert bereits freigeschaltete Erfolge erneut, damit du sie noch einmal erleben kannst. Hinweis: Punkte werden nicht erneut vergeben.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Blendet Benachrichtigungen zu Bestenlisten im Benachrichtigungsbereich ein.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Blendet den Bestenlisten-Tracker im Benachrichtigungsbereich ein.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Blendet im Benachrichtigungsbereich eine Fortschrittsanzeige ein, während ein Erfolg verfolgt wird.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Blendet im Benachrichtigungsbereich Herausforderungsanzeigen ein, während du dich an Erfolgen versuchst.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integrationen</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Eröffne deinem Vistrel-Erlebnis eine neue Dimension! Die Liste der Integrationen, mit denen du deine Spielsitzungen anpassen und bereichern kannst, wird ständig länger. Sieh dir unten die verfügbaren Optionen an und probier einzelne (oder alle) davon aus.</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Verknüpfe Vistrel mit deinem RA-Konto und sammle Erfolge in deinen klassischen Lieblingsspielen.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Verknüpfe Vistrel mit deinem Discord-Konto und zeig deinen Freunden, welches Spiel du gerade spielst!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Integritätsprüfung fehlgeschlagen!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>Wir konnten die Integrität dieses Moduls nicht bestätigen. Möchten Sie trotzdem fortfahren? Das Spiel läuft oder speichert möglicherweise nicht richtig.

Sie können das Modul reinigen und dann erneut in das Gerät stecken.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Zugriff verweigert. Das Gerät kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Bitte richten Sie Ihr Linux-System so ein, dass es Zugriff auf serielle Schnittstellen ohne Administratorrechte erlaubt.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Folgen Sie dieser</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>um Ihr Tessik-Gerät einzurichten.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Integritätsprüfung fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Ihr Tessik-Gerät konnte Ihr Modul nicht richtig lesen. Bitte achten Sie darauf, dass das Modul sauber ist, und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>Der Spielstand wurde nicht auf das Modul geschrieben; sein vorheriger Spielstand liegt im Tresor</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Sicherung abgeschlossen</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>Datei wurde erstellt: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>Die Spieldaten konnten nicht vom Modul gelesen werden.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Schreiben abgeschlossen</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Spiel wurde geschrieben: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Schreiben fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>Die Spieldaten konnten nicht auf das Modul geschrieben werden.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Sicherung des Spielstands abgeschlossen</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Sicherung des Spielstands fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>Der Spielstand konnte nicht vom Modul gelesen werden.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Spielstand wiederhergestellt</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Spielstand wurde geschrieben: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Wiederherstellung des Spielstands fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>Der Spielstand konnte nicht auf das Modul geschrieben werden.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Unbekannter Titel</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[keine Prüfsumme verfügbar]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Prüfsumme der Spieldaten</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Lesegerät beschäftigt</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>Das Lesegerät führt gerade einen anderen Vorgang aus. Versuchen Sie es erneut, wenn er beendet ist.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>Die Daten wurden vom Modul gelesen, aber die Datei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>SAV-Datei (*.sav);;SRAM-Datei (*.srm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Game-Boy-Advance-Datei (*.gba);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>Super-Nintendo-Spielstand (*.srm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>Super-Nintendo-Datei (*.sfc);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Game-Boy-Spielstand (*.sav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Game-Boy-/Game-Boy-Color-Datei (*.gb *.gbc);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Game-Boy-Datei (*.gb);;Game-Boy-Color-Datei (*.gbc);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>Allgemeiner Spielstand (*.sav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Binärarchiv (*.bin);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Verschlüsselte Corvane-Dateien (*%1);;Allgemeiner Spielstand (*.sav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Spieldaten</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Die Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Die Datei „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>Die Datei ist zu groß</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>Die gewählte Datei ist %0 groß, mehr als jedes Modul dieses Lesegeräts fasst (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>Achtung, die gewählte Datei ist zu groß!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>Die gewählte Datei ist %0 groß, der Speicher des Moduls wird aber mit %1 angegeben. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>Der Spielstand konnte nicht entschlüsselt werden</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Diese Datei wurde von einem anderen Lesegerät geschrieben oder ist beschädigt. Der Spielstand auf dem Modul wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Die Datei ist leer</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>Die Datei „%1“ ist leer. Auf das Modul wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>Die Spielstanddatei ist zu klein</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>Die gewählte Datei ist %0 groß, der Spielstandspeicher des Moduls dagegen %1. Auf das Modul wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>das Modul hat keine Daten geliefert</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>nur %1 von %2 wurden gespeichert</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>Mehrere Instanzen erkannt!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Auf diesem Computer scheint bereits eine weitere Instanz der Software zu laufen. Diese Instanz wird geschlossen.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>ESC drücken, um die Emulation zu beenden</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>Spiel wird geladen...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>Spiel wird geschrieben...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>Spielstand wird geladen...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>Spielstand wird geschrieben...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>Modul wird vorbereitet...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Vorbereitung...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>Modul wird vorbereitet... (das kann einen Moment dauern)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>Wird abgeschlossen...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>TAB drücken, um den Mausfangmodus zu beenden</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>SPIELEN</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATEN</translation>
    </message>
</context>
<context>
    <name>NavbarDeviceStatus</name>
    <message>
        <source>Nightly</source>
        <translation>Nightly</translation>
    </message>
</context>
<context>
    <name>NavbarLogoDropdown</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Fehler melden</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Tresor</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>Keine Benachrichtigungen</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Gerade eben</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>vor %1 Min.</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>vor %1 Std.</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>vor %1 T.</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Spiel sichern</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Homebrew hochladen</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Spielstand sichern</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Spielstand hochladen</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Fotogalerie</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>%1 Fotos auf Ihrer Game Boy Camera gefunden.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>1 Foto auf Ihrer Game Boy Camera gefunden.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>Keine Fotos auf Ihrer Game Boy Camera gefunden.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Ordner zum Speichern der Fotos wählen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Fotos nicht gespeichert</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>Diese Fotos konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Achtung, endgültiges Löschen</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Dadurch werden alle Bilder auf Ihrer Game Boy Camera endgültig gelöscht. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Übertragen Sie Ihre Bilder mit nur zwei Klicks von Ihrer Game Boy Camera auf Ihren PC. Die Bilder werden als PNG-Dateien mit 128x112 Pixeln gespeichert. Mit der Skalierungsfunktion können Sie sie vergrößern.

Wenn Sie alle Bilder bequem von Ihrer Kamera entfernen möchten, ohne sie in der Kamerasoftware einzeln zu löschen, verwenden Sie die Schaltfläche unten.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SPEICHERN</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>LÖSCHEN</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Fotogalerie</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Datenraster:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Sie sind dabei, das Programm zu beenden.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Möchten Sie wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Verpassbar</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Siegbedingung</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>%1% der Spieler haben diesen Erfolg</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Du hast %1 von %2 Erfolgen freigeschaltet und %3 von %4 Punkten gesammelt.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Nicht unterstützt</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Aktive Herausforderungen</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Freigeschaltet</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Du hast %1 von %2 Erfolgen freigeschaltet und %3 von %4 Punkten gesammelt.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
Der Hardcore-Modus ist aktiv – Cheats, Zurückspulen, Speicherstände und Zeitlupe sind deaktiviert.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Du hast alle %1 Erfolge freigeschaltet und %2 Punkte gesammelt.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Bestenlistenversuch gestartet: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Bestenlistenversuch fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Bestenlistenversuch eingereicht: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>Eingereicht: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>Der Emulationskern %1 ist beim Starten abgestürzt oder reagiert nicht mehr.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>Der Emulationskern %1 ist keine Datei.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>Der Emulationskern %1 konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>Der eingebaute Emulationskern konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>Für dieses Lesegerät ist kein Emulationskern gewählt.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>Stattdessen wird der eingebaute Emulationskern verwendet.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Abweichende Spielstandgröße</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>Der Emulatorkern meldet eine andere Spielstandgröße, als wir auf dem Modul erkannt haben.

Sicherungen des ursprünglichen Spielstands auf dem Modul werden im Tresor abgelegt, doch wenn Sie fortfahren, können unbrauchbare Spielstände entstehen.

Möchten Sie fortfahren?
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Zustand speichern</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Zustand laden</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Zustand löschen</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>Ordner für Speicherstände konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>Zustand konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>Kein Speicherstand in Platz %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>Zustand konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>Zustand konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Ungültige Platznummer</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>Kein Spiel geladen</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>Nicht genug freier Speicherplatz, um den Zustand zu speichern</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>Der Speicherstand ist beschädigt (seine Größe stimmt nicht) und wurde nicht geladen</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>Perfekt, sehr empfehlenswert!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>Großartig, ein absolutes Muss!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Sehr gut, lohnt sich mehr als einmal.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>Am besten in einem kompletten Durchlauf.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Gut, einen Versuch wert.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Macht Spaß, könnte aber besser sein.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>Nicht unser Favorit Nr. 1.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Ihr Tessik-Gerät wird gesucht.
Bitte stellen Sie sicher, dass es angeschlossen ist.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Funktioniert es nicht?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>Cheatcodes</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>Emulationskern konnte nicht geladen werden. Bitte laden Sie einen gültigen Emulationskern.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Laden des Emulationskerns fehlgeschlagen</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Eingebauter Emulationskern verwendet</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Core-Auswahl</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Emulator</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integrationen</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Steuerung</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Tasten neu belegen</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Den Tresor dieses Spiels öffnen. Der Tresor enthält die automatischen Spielstände, die beim Spielen angelegt wurden.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>Ich stimme zu</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Fehler: Die Nutzungsbedingungen konnten nicht geladen werden.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Sie sind dabei, das Programm zu beenden.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>Möchten Sie den aktuellen Spielstand auf Ihr Modul schreiben?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>Die Firmware-Adresse ist keine sichere (https-)Adresse.</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>Die Firmware konnte nicht heruntergeladen werden: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>Das Firmware-Abbild ist größer als die Firmware jedes Lesegeräts.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>Die Firmware konnte nicht in einer temporären Datei gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Spiel sichern</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Homebrew hochladen</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Spielstand sichern</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Spielstand hochladen</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Archivieren Sie Ihre Spieldaten sicher auf Ihrem Computer und schaffen Sie so ein digitales Gegenstück zu Ihrer Spielesammlung. Die Spieldateien funktionieren mit dem Emulator Ihrer Wahl.

Tipp: Unsere App führt einen Datenintegritätstest durch, damit Sie eine genaue Kopie des Modulinhalts erhalten.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Überschreiben Sie die Spieldaten auf Ihrem Modul mit einer anderen Datei. Testen Sie die Spieldatei zuerst in einem externen Emulator, um sicherzugehen, dass sie gültig ist.

Tipp: Übertragen Sie Ihr Homebrew-Spiel auf ein Modul und spielen Sie es auf Originalhardware.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Übertragen Sie eine Kopie Ihres Spielstands vom Modul auf Ihren Computer. Dann können Sie ihn sichern oder mit einem externen Programm bearbeiten.

Tipp: Übertragen Sie Ihren Spielstand auf den Computer, tauschen Sie die Batterie und übertragen Sie ihn sicher zurück auf das Modul.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Übertragen Sie eine Kopie Ihres Spielstands vom Computer auf das Modul und spielen Sie genau dort weiter, wo Sie aufgehört haben.

Tipp: Mit externen Programmen können Sie Ereignisse im Spiel auslösen oder das Spielerlebnis anpassen.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Firmware aktualisiert</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>Die Firmware Ihres Geräts wurde erfolgreich aktualisiert.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Firmware-Aktualisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>Die Firmware-Aktualisierung konnte nicht abgeschlossen werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>Das Firmware-Abbild stimmte nicht mit seiner Prüfsumme überein, daher wurde nichts auf das Lesegerät geschrieben.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>Das Firmware-Abbild konnte nicht entschlüsselt werden, daher wurde nichts auf das Lesegerät geschrieben.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>Das Update-Manifest enthält keine Firmware für dieses Lesegerät und seine Platinenrevision, daher wurde nichts auf das Lesegerät geschrieben.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>Die Platinenrevision des Lesegeräts ist nicht bekannt, daher wurde nichts auf das Lesegerät geschrieben.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Sicherung des Spielstands fehlgeschlagen</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>Eine Kopie des Spielstands konnte nicht im Tresorordner %1 gespeichert werden. Der Spielstand selbst ist unverändert; prüfen Sie, ob der Ordner beschreibbar ist und der Datenträger genug Platz hat.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>Firmware-Updates sind in diesem Build nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>Passe die allgemeinen Einstellungen an deine Wünsche an.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Lege fest, wie Übertragungen im Bereich „Daten“ von Vistrel behandelt werden.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Bevorzugte Sprache</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Ändert die Sprache, in der die Vistrel-Software angezeigt wird. Damit die Sprache in der gesamten Anwendung übernommen wird, ist ein Neustart der Anwendung nötig.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Automatisch auf Modul speichern</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>Sobald du im Spiel speicherst oder das Spiel den Spielstand intern ändert, schreibt dein Tessik-Gerät den Spielstand automatisch auf das Modul. Diese Funktion befindet sich noch in Entwicklung.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>FPS-Anzeige</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Zeigt die aktuelle Bildrate (Bilder pro Sekunde, FPS) des laufenden Spiels an.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Pixelgenauer Modus</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Wenn aktiviert, werden Spiele ganzzahlig skaliert, sodass Pixel genau in Vielfachen ihrer Originalgröße dargestellt werden. Das vermeidet Grafikfehler und bewahrt das authentische Aussehen von Retro-Spielen, kostet aber etwas Bildschirmfläche.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Ausführliche Debug-Protokolle aktivieren (Neustart erforderlich)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Wenn aktiviert, schreibt die Vistrel-Software ausführlichere Protokolle, die bei der Fehlersuche helfen. Diese Einstellung ist zur Fehlerbehebung nützlich und sollte deaktiviert werden, wenn sie nicht gebraucht wird.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Zurückspulen aktivieren</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Aktiviert die Zurückspulen-Funktion, mit der du während des Spielens in der Zeit zurückgehen kannst. Das ist nützlich, um Fehler zu korrigieren oder andere Wege im Spiel auszuprobieren, ohne neu anzufangen.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Vorspulen aktivieren</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Wenn aktiviert, kannst du das Spiel beschleunigen, um langsamere Abschnitte zu überspringen oder schneller durch Menüs zu navigieren.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Soft-Reset aktivieren</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Aktiviert den Soft-Reset, mit dem du das Spiel schnell zurücksetzen kannst, ohne die Emulation zu beenden. Das ist nützlich, um ein Spiel schnell neu zu starten oder zum Hauptmenü zurückzukehren.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Bild-in-Bild aktivieren</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Aktiviert den Bild-in-Bild-Modus (BiB), mit dem du das Spiel in einem kleinen Fenster siehst. Das ist praktisch beim Multitasking.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Speicherstände aktivieren</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Aktiviert Speicherstände, mit denen du deinen Spielfortschritt jederzeit speichern und laden kannst. Das ist nützlich, um deinen Fortschritt zu sichern oder schwierige Abschnitte schnell erneut zu versuchen.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Steuerung immer anzeigen</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Wenn aktiviert, bleibt die Steuerleiste der Emulation während des Spielens immer sichtbar. Wenn deaktiviert, wird sie nach einigen Sekunden ohne Eingabe automatisch ausgeblendet.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>App-Tour erneut zeigen</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Wenn aktiviert, wird die App-Tour beim nächsten Start der Anwendung angezeigt. Nach Abschluss der Tour wird diese Einstellung automatisch deaktiviert.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Fotoskalierung</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Skaliert gespeicherte Fotos der GB Camera auf die angegebene Größe.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>RTC-Daten in der Speicherdatei</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Wenn aktiviert und vom Spiel unterstützt, fügt Vistrel der Speicherdatei die Daten der Echtzeituhr (RTC) hinzu. So bleiben zeitabhängige Ereignisse genau erhalten. Beachte, dass die Datei dadurch größer wird und eventuell nicht mehr mit anderer Software kompatibel ist.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Spielstand nach dem Schreiben prüfen</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Mit dieser Einstellung prüft Vistrel, ob die Speicherdatei nach dem Schreiben auf das Modul unbeschädigt ist. So ist sichergestellt, dass dein Spielfortschritt sicher gespeichert wurde.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Prüfen, ob der Spielstand korrekt gelesen wurde</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Wenn diese Einstellung aktiviert ist, liest Vistrel die Speicherdatei mehrmals vom Modul und prüft Abweichungen, um Datenbeschädigung zu verhindern.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Integrität von Homebrew-Dateien prüfen</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Mit dieser Einstellung bestätigt Vistrel nach der Übertragung eines Homebrew-Spiels auf das Modul dessen Integrität, damit nichts deine Arbeit beeinträchtigt.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Protokollordner öffnen</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Grafikhardware nicht unterstützt</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>Ihre Grafikhardware erfüllt die Mindestanforderungen nicht.

Diese Anwendung benötigt OpenGL 3.2 oder höher (oder OpenGL ES 2.0+).
Bitte stellen Sie sicher, dass Ihre Grafiktreiber aktuell sind.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>App-Update verfügbar</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Eine neue Version von Vistrel ist verfügbar.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Geräte-Update verfügbar</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Für Ihr Tessik-Gerät ist ein Firmware-Update verfügbar.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Spielstand nicht geschrieben</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>Der Spielstand konnte nicht auf das Modul geschrieben werden; der Spielstand auf dem Modul ist unverändert. Der Spielstand des Spiels wird im Tresor aufbewahrt: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>Der Spielstand konnte nicht vollständig auf das Modul geschrieben werden; das Modul kann jetzt einen halb geschriebenen Spielstand enthalten. Der Spielstand des Spiels wird im Tresor aufbewahrt: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Zentrale</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Wählen Sie, ob Sie spielen, Daten übertragen oder weitere Informationen aufrufen möchten.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Reiter „Spielen“</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Erfahren Sie mehr über Ihr Spiel oder spielen Sie eine Runde im integrierten Emulator.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Spielsitzung starten</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Starten Sie den integrierten Emulator für ein authentisches, originalgetreues Erlebnis.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Vistrel-Einstellungen</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Passen Sie die Einstellungen an, um die App ganz nach Ihren Wünschen einzurichten.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Spielstand-Tresor</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Greifen Sie auf die automatisch angelegten Spielstände im &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Spielstand-Tresor&lt;/a&gt; zu und verwalten Sie sie.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Gerätewechsel</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Wechseln Sie zwischen mehreren Tessik-Geräten, die am selben Computer angeschlossen sind.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Fälschungserkennung</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>Ihr Modul wurde auf einige der häufigsten Merkmale von Fälschungen geprüft.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Reiter „Daten“</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Sichern, übertragen und verwalten Sie Spiel- und Spielstanddaten offizieller und selbst entwickelter Module.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Spielstand sichern</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Legen Sie digitale Kopien Ihrer Spielstände an.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Sicherung starten</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Beginnen Sie mit der Archivierung der Spielstanddaten.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>Spiel reagiert nicht mehr</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>Das Spiel reagiert nicht mehr und wurde angehalten. Der Spielstand auf dem Modul und die Kopien im Tresor bleiben unverändert erhalten. Bitte schließen Sie Vistrel und öffnen Sie es erneut, um zu spielen.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Der Spielstand konnte nicht auf das Modul geschrieben werden; der Spielstand auf dem Modul ist unverändert. Auch im Tresor konnte keine Kopie davon bestätigt werden: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Der Spielstand konnte nicht vollständig auf das Modul geschrieben werden; das Modul kann jetzt einen halb geschriebenen Spielstand enthalten. Auch im Tresor konnte keine Kopie davon bestätigt werden: %1</translation>
    </message>
</context>
</TS>
