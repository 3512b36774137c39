<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Despre</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Note privind drepturile de autor</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Contract de licență software</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel și Tessik sunt mărci comerciale ale Corvane.&lt;br&gt;Toate drepturile rezervate.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Licență software</translation>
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
        <translation>Număr de serie</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistem</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Bun venit în turul Vistrel!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Hai să vedem câteva dintre funcțiile principale ale aplicației.

P.S. Dacă sari peste tur acum, nu ți se va mai propune.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Începe</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Sari peste tur</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Înainte</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Încheie turul</translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation>Titlu necunoscut</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>Descrierea acestui cartuș nu poate fi afișată deoarece nu se află în baza noastră de date. Poți folosi linkul de mai jos pentru a deschide un tichet, iar noi vom adăuga informațiile jocului în baza de date. Nu ezita să ne contactezi chiar dacă este un joc homebrew creat de tine, dacă vrei ca grafica ta să fie afișată aici.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Trimite informații despre cartuș</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>Nelansat</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Dezvoltator necunoscut</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Cartuș oficial</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Cartuș neoficial</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Cartuș nerecunoscut</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Cartuș doar pentru citire</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Cartuș reinscriptibil</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Sfat: află cum să folosești GB Camera ca webcam</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>cu acest tutorial</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Asigură-te că ai introdus corect cartușul și că pinii lui sunt curați.
Nu scoate cartușul cât timp rulează o operațiune.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Introdu un cartuș</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>Coduri de trișare</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>Activează trișări predefinite sau folosește trișări de pe internet ca să schimbi felul în care joci, de la abilități și mecanici până la efecte audio. Asigură-te că salvarea automată este dezactivată, ca salvarea de pe cartuș să nu fie suprascrisă cât timp folosești trișări.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Niciuna</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Jucător</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Niciuna</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Activ</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activează</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Răsfoiește</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Elimină</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Află mai multe</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Nuclee (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Încarcă un nucleu personalizat</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>Fișierul nucleului nu a putut fi copiat în dosarul nucleelor personalizate.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>Descărcarea nucleului a eșuat</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>Fișierul nu a putut fi deschis pentru scriere</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>Fișierul zip nu a putut fi deschis</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>Arhiva nu conține nicio bibliotecă de nucleu</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Eroare de descărcare</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Funcții acceptate</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Salvare automată pe cartuș</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Setări emulator</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Trișări</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Suport pentru realizări</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shadere</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Vibrații</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>Nu există un nucleu integrat pentru acest cititor.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>Fișierul %1 împiedică instalarea nucleului integrat și nu a putut fi șters.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>Nucleul integrat nu a putut fi scris în %1. Verifică dacă se poate scrie în dosar și dacă discul nu este plin.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>Nucleul integrat %1 nu a putut fi citit.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Acceptat oficial</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Nucleu alternativ</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Selectează nucleul</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Poți schimba nucleul de emulare al dispozitivului tău Tessik. Descarcă un nucleu online sau folosește-l pe al tău, dar ține minte: doar unele nuclee sunt complet acceptate de Corvane și asigură compatibilitatea completă a funcțiilor.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Nucleu personalizat</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>Propriul tău nucleu</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Sisteme acceptate</translation>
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
        <translation>Trișări personalizate</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Adaugă propriile trișări...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>Trișările personalizate au nevoie de un joc din baza de date a jocurilor.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Descriere...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>Cod...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>Flux de date:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> Implicit</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Caută...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Zona moartă a joystickului</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Liniar</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Scalat</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Încărcare eșuată</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>Verificarea integrității salvării a eșuat!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>Datele salvării par să difere între ciclurile de citire. Curăță pinii cartușului și încearcă din nou.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Scrierea ceasului a eșuat</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>Datele salvării au fost scrise, dar ceasul cartușului nu a putut fi setat. Curăță pinii cartușului și scrie din nou salvarea.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>Verificarea integrității datelor jocului a eșuat!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel a detectat o diferență între datele de joc așteptate și datele copiate. Curăță pinii cartușului și încearcă din nou pentru un rezultat exact.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>Verificarea integrității datelor salvării a eșuat!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>Datele salvării scrise pe cartuș nu corespund cu cele citite înapoi. Curăță pinii cartușului și încearcă din nou pentru date consecvente.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>Conexiune instabilă cu cartușul!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel a detectat o problemă de contact. Curăță pinii cartușului, reintrodu cartușul corect și încearcă din nou pentru o precizie mai bună.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>Comanda de încărcare homebrew a eșuat!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>A apărut o eroare la pornirea comenzii de încărcare homebrew. Repornește aplicația și reconectează dispozitivul Tessik. Dacă problema persistă, contactează echipa noastră de asistență.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>A fost furnizat un fișier gol!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Se pare că Vistrel a detectat că jocul homebrew pe care încerci să-l încarci are 0 octeți. Verifică dacă datele pe care încerci să le încarci sunt corecte.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>Portul cititorului este folosit de alt program</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Dispozitiv deconectat</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Scrierea salvării a fost întreruptă</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>Cititorul a încetat să răspundă sau a fost deconectat în timp ce salvarea jocului era scrisă pe cartuș, așa că acum cartușul poate conține o salvare scrisă pe jumătate. Cea mai nouă salvare este păstrată în seif: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Fix</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Stins</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Puls</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>Stroboscop</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Ștergerea cartușului homebrew a eșuat!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel nu a putut șterge conținutul cartușului homebrew. Curăță pinii cartușului și încearcă din nou. Dacă problema persistă, contactează echipa noastră de asistență.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>Verificarea integrității datelor cartușului homebrew a eșuat!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>Cartușul a fost șters cu succes, dar datele scrise nu corespund cu cele citite înapoi. Problema poate apărea la unele cartușe homebrew. Asigură-te că jocul funcționează, testându-l pe o consolă originală sau în aplicația Vistrel.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>Verificarea integrității datelor de joc scrise a eșuat</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>Datele citite nu corespund cu datele scrise.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Ștergerea cartușului homebrew a eșuat!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel nu a putut șterge conținutul cartușului homebrew. Curăță pinii cartușului și încearcă din nou. Dacă problema persistă, contactează echipa noastră de asistență.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Scrierea salvării a eșuat</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>Comanda de scriere a salvării nu a putut fi trimisă către dispozitiv.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>Efecte LED</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Alegeți una dintre opțiunile de mai jos pentru a seta starea ledului dispozitivului. Selectați „Fix” pentru a ține lumina aprinsă sau „Stins” pentru a o opri. Puls și Stroboscop vor fi disponibile în curând.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>Niciun alt cititor nu este liber. Extinde-ți colecția pe shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Vezi mai multe</translation>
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
        <translation>Placa grafică nu îndeplinește cerințele minime:

%1
Detalii OpenGL:
Versiune: %2
Randare: %3
Producător: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>Încărcarea jocului a eșuat! Jocul nu poate fi pornit; asigură-te că cartușul este curat.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>Încărcarea salvării a eșuat! Nucleul nu a putut încărca datele salvării.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>Verificarea integrității ROM-ului a eșuat. Vrei să continui încărcarea?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>A fost detectată o dimensiune diferită a salvării. Vrei să continui încărcarea?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>Încărcarea jocului a eșuat! Nucleul ales nu acceptă sistemul acestui cartuș. Alege alt nucleu din setări.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Salvarea a eșuat</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Încărcarea a eșuat</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Ștergerea a eșuat</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>Stare salvată</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Slotul %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>Stare încărcată</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>Stare ștearsă</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Slotul %1: %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  Instalează shadere...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>Sistem</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>Intrare &amp; dispozitive auxiliare</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Nucleu</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>Configurează selecția hardware de bază.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Configurează controlerul și vibrațiile acestuia.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Setări nucleu</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Multiplicator de viteză pentru derularea rapidă (reactivează)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Dimensiunea bufferului de derulare înapoi (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Granularitatea derulării înapoi</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Viteza derulării înapoi</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>Mod de înaltă fidelitate</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Emularea stării bateriei RTC</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Vibrații gamepad</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Verificări ale salvării în joc</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>O viteză de derulare rapidă mai mare de 2x poate provoca erori neașteptate în combinație cu funcția „Salvare automată pe cartuș”. Va trebui să o dezactivezi și să o reactivezi făcând clic pe butonul de derulare rapidă.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>Cantitatea de memorie (în MB) rezervată pentru bufferul de derulare înapoi. Un buffer mai mare permite un istoric de derulare mai lung, dar poate cauza și instabilitatea sistemului.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Salvează o stare la fiecare N cadre. Valorile mai mari folosesc mai puțină memorie, dar derularea înapoi devine mai puțin precisă.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Controlează viteza de redare a animației de derulare înapoi. Valorile mai mari sunt mai rapide.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Activează modul de înaltă fidelitate, în care sunetul și imaginea rulează la frecvențe apropiate de cele ale hardware-ului original. Aceasta crește utilizarea procesorului; dezactivează-l dacă observi o rată scăzută de cadre.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Cu această setare pe Activat, emulatorul din aplicație va reflecta starea bateriei cartușului tău (descărcată/nedescărcată). Lasă opțiunea pe Dezactivat dacă bateria cartușului este descărcată, dar vrei totuși ca jocul emulat să ofere evenimente bazate pe timp.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Activează vibrațiile pentru jocurile care le acceptă; pentru o compatibilitate mai bună, asigură-te că activezi și Game Boy Player Rumble.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Activează verificările de integritate ale datelor salvării în timpul jocului. Această funcție este încă în versiune beta și s-ar putea să nu funcționeze cu toate jocurile.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>La fiecare cadru (cel mai fluid)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>La fiecare 6 cadre (cel mai puțin precis)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>La fiecare %1 cadre</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activat</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Dezactivat</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>Atenție! Nu deconecta dispozitivul.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>NU deconecta și NU opri dispozitivul în timpul actualizării. LED-ul se va stinge în timpul actualizării. O întrerupere va face dispozitivul inutilizabil și va anula garanția. Acceptând acest mesaj confirmi că ai înțeles aceste instrucțiuni.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>Se actualizează...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Poate dura până la un minut,
nu deconecta dispozitivul.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Nu funcționează?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Sfat: praful de pe pinii cartușului împiedică adesea citirea. Curăță-i cu grijă și introdu din nou cartușul.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>Cum cureți pinii</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Niciuna</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Joacă</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pauză/Reluare</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Repornește</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Derulare rapidă</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Derulare înapoi</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Ecran complet</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Niciuna</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>Intrarea de la mouse folosește atribuiri preconfigurate. Mișcă mouse-ul și folosește clic stânga/dreapta pentru a testa comenzile. Dacă nu răspund, asigură-te că jocul acceptă controlul cu mouse-ul.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>Pistolul optic folosește atribuiri preconfigurate ale mouse-ului. Țintire: mișcă mouse-ul. Trăgaci: clic stânga. Cursor: clic dreapta. Pauză: clic de mijloc. Turbo: clic stânga + dreapta. Dacă nu răspund comenzile, asigură-te că jocul acceptă pistolul optic.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Programul Vistrel vine cu atribuiri preconfigurate pentru majoritatea gamepad-urilor. Apasă butoanele de pe controler sau tastele de pe tastatură pentru a le testa.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Ai nevoie de ajutor?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Comenzi</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Anulează reatribuirea</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Reatribuie tastele</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Conectați-vă&lt;/a&gt; cu contul dumneavoastră %1.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Conectare la %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nume de utilizator</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Parolă</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Conectare</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>Nu aveți un cont %1?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Înregistrați-vă&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Nume de utilizator sau parolă incorecte. Verificați datele de autentificare și încercați din nou.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Autentificarea cu Discord a eșuat. Încercați din nou.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>Discord nu este disponibil în această versiune de Vistrel.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Autentificare eșuată</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Mod hardcore (necesită repornirea emulatorului)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Mod encore (necesită repornirea emulatorului)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Afișează notificările clasamentelor</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Afișează urmărirea clasamentelor</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Afișează indicatorul de progres</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Afișează indicatorii de provocare</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Dezactivează trișările, derularea înapoi, stările salvate și încetinirea. Realizările obținute în modul hardcore sunt marcate distinct, astfel încât să le puteți arăta celorlalți ce ați reușit fără funcțiile de asistență ale emulatorului.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Reactivează realizările obținute anterior, ca să le puteți trăi din nou. Notă: punctele nu se acordă a doua oară.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Afișează notificările legate de clasamente în zona de notificări.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Afișează urmărirea clasamentelor în zona de notificări.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Afișează indicatorul de progres în zona de notificări când o realizare este urmărită.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Afișează indicatorii de provocare în zona de notificări când încercați să obțineți realizări.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activat</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Dezactivat</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integrări</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Adăugați o nouă dimensiune experienței Vistrel! Lista integrărilor care vă permit să personalizați și să îmbogățiți sesiunile de joc crește continuu. Consultați opțiunile disponibile mai jos și încercați-o pe oricare dintre ele (sau pe toate).</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Conectați Vistrel la contul dumneavoastră RA și începeți să obțineți realizări în jocurile clasice preferate.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Conectați Vistrel la contul dumneavoastră Discord și arătați-le prietenilor exact ce joc jucați!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Verificarea integrității a eșuat!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>Nu am putut confirma integritatea acestui cartuș. Vrei totuși să continui? Este posibil ca jocul să nu funcționeze sau să nu salveze corect.

Poți încerca să cureți cartușul și să-l reintroduci în dispozitiv.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Permisiune refuzată. Dispozitivul nu poate fi deschis.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Asigură-te că ai configurat sistemul Linux astfel încât să permită accesul neprivilegiat la porturile seriale.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Urmează acest</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>tutorial</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>pentru a configura dispozitivul Tessik.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Verificarea integrității a eșuat!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Dispozitivul Tessik nu a reușit să citească corect cartușul. Asigură-te că este curat și încearcă din nou.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>Salvarea nu a fost scrisă pe cartuș; salvarea anterioară se află în seif</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Copie de rezervă finalizată</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>Fișier creat: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Copia de rezervă a eșuat</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>Datele jocului nu au putut fi citite de pe cartuș.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Scriere finalizată</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Joc scris: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Scrierea a eșuat</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>Datele jocului nu au putut fi scrise pe cartuș.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Copia salvării finalizată</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Copia salvării a eșuat</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>Datele salvării nu au putut fi citite de pe cartuș.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Salvare restaurată</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Salvare scrisă: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Restaurarea salvării a eșuat</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>Datele salvării nu au putut fi scrise pe cartuș.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Titlu necunoscut</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titlu</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[nicio sumă de control disponibilă]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Suma de control a datelor jocului</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Cititor ocupat</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>Cititorul este ocupat cu altă operațiune. Încearcă din nou după ce se termină.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Arată în dosar</translation>
    </message>
    <message>
        <source>START</source>
        <translation>PORNEȘTE</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>Datele au fost citite de pe cartuș, dar fișierul „%1” nu a putut fi scris: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Toate fișierele (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>Fișier SAV (*.sav);;Fișier SRAM (*.srm);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Fișier Game Boy Advance (*.gba);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>Fișier de salvare Super Nintendo (*.srm);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>Fișier Super Nintendo (*.sfc);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Fișier de salvare Game Boy (*.sav);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Fișier Game Boy/Game Boy Color (*.gb *.gbc);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Fișier Game Boy (*.gb);;Fișier Game Boy Color (*.gbc);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>Fișier de salvare generic (*.sav);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Arhivă binară (*.bin);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>OPREȘTE</translation>
    </message>
    <message>
        <source>START</source>
        <translation>PORNEȘTE</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Fișiere criptate Corvane (*%1);;Fișier de salvare generic (*.sav);;Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Date joc</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Fișierul nu a putut fi citit</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Fișierul „%1” nu a putut fi deschis: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>Fișierul este prea mare</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>Fișierul selectat are %0, mai mult decât încape pe orice cartuș al acestui cititor (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>Atenție, fișierul selectat este prea mare!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>Fișierul selectat are %0, iar memoria raportată a dispozitivului este de %1. Vrei să continui?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>Fișierul de salvare nu a putut fi decriptat</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Acest fișier a fost scris de alt cititor sau este deteriorat. Salvarea de pe cartuș nu a fost modificată.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Fișierul este gol</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>Fișierul „%1” este gol. Nu s-a scris nimic pe cartuș.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>Fișierul salvării este prea mic</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>Fișierul selectat are %0, în timp ce memoria de salvare a cartușului are %1. Nu s-a scris nimic pe cartuș.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>cartușul nu a trimis date</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>s-au păstrat doar %1 din %2</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>Au fost detectate mai multe instanțe!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Se pare că pe acest computer rulează o altă instanță a programului. Această instanță se va închide.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>Apasă ESC pentru a ieși din emulare</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>Se încarcă jocul...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>Se scrie jocul...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>Se încarcă salvarea...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>Se scrie salvarea...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>Se pregătește cartușul...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Se pregătește...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>Se pregătește cartușul... (poate dura puțin)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>Se finalizează...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>Apasă TAB pentru a ieși din modul de captură a mouse-ului</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>JOACĂ</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATE</translation>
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
        <translation>Setări</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Noutăți</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Asistență</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Trimite feedback</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Raportează o eroare</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Seif</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Despre</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ieșire</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Șterge tot</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>Nicio notificare</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Închide</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Chiar acum</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>acum %1 min</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>acum %1 h</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>acum %1 z</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Copie joc</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Încarcă homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copie salvare</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Încarcă salvare</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galerie foto</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>Am găsit %1 fotografii pe Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>Am găsit 1 fotografie pe Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>Nu am găsit nicio fotografie pe Game Boy Camera.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Alege dosarul pentru salvarea fotografiilor</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvează</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Fotografii nesalvate</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>Aceste fotografii nu au putut fi scrise în %1: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Atenție, ștergere definitivă</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Această acțiune va șterge definitiv toate fotografiile de pe Game Boy Camera. Ești sigur?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Transferă fotografiile de pe Game Boy Camera pe PC în doar două clicuri. Imaginile sunt salvate ca PNG de 128x112 pixeli. Le poți mări cu funcția de scalare.

Dacă vrei să ștergi ușor toate fotografiile de pe cameră, fără să le ștergi una câte una din software-ul camerei, poți folosi butonul de ștergere de mai jos.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SALVEAZĂ</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>ȘTERGE</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galerie foto</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Grilă de date:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Ești pe cale să ieși.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Sigur vrei să ieși?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Poate fi ratată</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progresie</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Condiție de victorie</translation>
    </message>
    <message>
        <source>points</source>
        <translation>puncte</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>%1% dintre jucători au această realizare</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Realizări obținute: %1 din %2. Puncte obținute: %3 din %4.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Neacceptate</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Provocări active</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Blocate</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Deblocate</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Realizări obținute: %1 din %2. Puncte obținute: %3 din %4.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
Modul hardcore este activ: trișările, derularea înapoi, stările salvate și încetinirea sunt dezactivate.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Realizări obținute: toate cele %1. Puncte obținute: %2.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Încercare în clasament începută: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Încercare în clasament eșuată: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Încercare în clasament trimisă: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>Trimis: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>Nucleul %1 s-a blocat sau a încetat să răspundă în timpul pornirii.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>Nucleul %1 nu este un fișier.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>Nucleul %1 nu a putut fi încărcat: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>Nucleul integrat nu a putut fi încărcat: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>Nu este ales niciun nucleu pentru acest cititor.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>Se folosește în schimb nucleul integrat.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Dimensiune diferită a salvării</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>Nucleul emulatorului raportează o dimensiune a salvării diferită de cea detectată pe cartuș.

Se face o copie de rezervă a salvării originale de pe cartuș în seif, însă dacă continui se pot crea salvări inutilizabile.

Vrei să continui?
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>Slotul %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Gol</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Salvează starea</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Încarcă starea</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Șterge starea</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>Dosarul pentru stările salvate nu a putut fi creat</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>Starea nu a putut fi serializată</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>Nicio stare salvată în slotul %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>Starea nu a putut fi încărcată</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>Starea nu a putut fi ștearsă</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Număr de slot nevalid</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>Niciun joc încărcat</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>Nu mai este destul spațiu pentru salvarea stării</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>Starea salvată este deteriorată (dimensiunea ei este greșită) și nu a fost încărcată</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>Perfect, recomandat cu căldură!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>Extraordinar, trebuie neapărat jucat!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Grozav, merită rejucat de mai multe ori.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>Cel mai bun când e jucat de la cap la coadă.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Bun, merită încercat.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Distractiv, dar putea fi mai bun.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>Nu e preferatul nostru.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>Se caută...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Căutăm dispozitivul Tessik.
Asigură-te că este conectat.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Nu funcționează?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>Coduri de trișare</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>Încărcarea nucleului a eșuat. Încarcă un nucleu valid.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Încărcarea nucleului a eșuat</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Se folosește nucleul integrat</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Joc</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Setări</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Selector de nucleu</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Emulator</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispozitiv</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integrări</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Comenzi</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>Salvează</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Restabilește valorile implicite</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Reatribuie tastele</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>PORNEȘTE</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>OPREȘTE</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Setări</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Deschide seiful acestui joc. Seiful conține salvările automate create în timpul jocului.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Refuz</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>Sunt de acord</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Eroare: Termenii și condițiile nu au putut fi încărcate.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Termeni și condiții</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Ești pe cale să ieși.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>Vrei să suprascrii salvarea actuală de pe cartuș?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>Adresa firmware-ului nu este o adresă securizată (https).</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>Firmware-ul nu a putut fi descărcat: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>Imaginea firmware-ului este mai mare decât firmware-ul oricărui cititor.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>Firmware-ul nu a putut fi salvat într-un fișier temporar: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Copie joc</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Încarcă homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copie salvare</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Încarcă salvare</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Arhivează datele jocului în siguranță pe computer și creează un echivalent digital al colecției tale. Fișierele de joc sunt compatibile cu emulatorul ales de tine.

Sfat: aplicația noastră rulează un test de integritate a datelor pentru a se asigura că obții o copie exactă a conținutului cartușului.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Suprascrie datele jocului de pe cartuș cu alt fișier. Asigură-te că fișierul de joc pe care îl scrii este valid testându-l mai întâi într-un emulator extern.

Sfat: transferă jocul tău homebrew pe un cartuș și joacă-l pe hardware original.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Transferă o copie a datelor salvării de pe cartuș pe computer. Apoi poți face o copie de rezervă a fișierului de salvare sau îl poți edita cu un program extern.

Sfat: transferă salvarea pe computer, înlocuiește bateria și transfer-o înapoi pe cartuș în siguranță.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Transferă o copie a datelor salvării de pe computer pe cartuș și continuă jocul exact de unde ai rămas.

Sfat: folosește programe externe pentru a declanșa evenimente în joc sau pentru a personaliza jocul.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Firmware actualizat</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>Firmware-ul dispozitivului a fost actualizat cu succes.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Actualizarea firmware-ului a eșuat</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>Actualizarea firmware-ului nu a putut fi finalizată. Încearcă din nou.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>Imaginea firmware-ului nu s-a potrivit cu rezumatul ei, așa că nu s-a scris nimic pe cititor.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>Imaginea firmware-ului nu a putut fi decriptată, așa că nu s-a scris nimic pe cititor.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>Manifestul de actualizări nu conține firmware pentru acest cititor și revizia plăcii sale, așa că nu s-a scris nimic pe cititor.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>Revizia plăcii cititorului nu este cunoscută, așa că nu s-a scris nimic pe cititor.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Copia salvării a eșuat</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>O copie a salvării nu a putut fi păstrată în dosarul seifului %1. Salvarea în sine nu s-a schimbat; verifică dacă se poate scrie în dosar și dacă discul are spațiu.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>Actualizările de firmware nu sunt disponibile în această versiune.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>Personalizați setările generale pentru o experiență pe gustul dumneavoastră.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Configurați modul în care sunt tratate transferurile în secțiunea Date din Vistrel.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Limba preferată</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Vă permite să schimbați limba în care este afișat programul Vistrel. Este necesară repornirea aplicației pentru ca limba să se schimbe în întreaga aplicație.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Salvare automată pe cartuș</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>De îndată ce salvați în joc sau jocul modifică intern salvarea, dispozitivul Tessik scrie automat salvarea pe cartuș. Această funcție este încă în dezvoltare.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>Contor FPS</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Afișează numărul actual de cadre pe secundă (FPS) al jocului în desfășurare.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Mod pixel perfect</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Când este activat, jocurile sunt afișate cu scalare întreagă, astfel încât pixelii apar la multipli exacți ai mărimii lor originale. Astfel se elimină defectele grafice și se păstrează aspectul autentic al jocurilor retro, cu prețul unei părți din spațiul ecranului.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Activează jurnalele de depanare detaliate (necesită repornire)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Când este activat, programul Vistrel scrie jurnale mai detaliate care ajută la diagnosticarea problemelor. Această setare este utilă la depanare și ar trebui dezactivată când nu este necesară.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Activează derularea înapoi</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Activează funcția de derulare înapoi, care vă permite să vă întoarceți în timp în timpul jocului. Este utilă pentru a corecta greșeli sau a explora alte căi din joc fără a o lua de la capăt.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Activează derularea rapidă</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Când este activată, această funcție vă permite să accelerați jocul, pentru a trece mai ușor de secțiunile lente sau a naviga rapid prin meniuri.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Activează resetarea ușoară</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Activează resetarea ușoară, care vă permite să resetați rapid jocul fără a opri emularea. Este utilă pentru a reporni rapid un joc sau a reveni la meniul principal.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Activează imagine în imagine</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Activează modul imagine în imagine (PiP), care vă permite să vedeți jocul într-o fereastră mică. Este util când faceți mai multe lucruri deodată.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Activează stările salvate</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Activează stările salvate, care vă permit să salvați și să încărcați progresul în orice moment. Este util pentru a vă păstra progresul sau a reîncerca rapid secțiunile dificile.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Afișează mereu comenzile</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Când este activat, bara de comenzi a emulării rămâne mereu vizibilă în timpul jocului. Când este dezactivat, comenzile se ascund automat după câteva secunde de inactivitate.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>Reia turul aplicației</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Când este activat, turul aplicației va fi afișat la următoarea pornire a aplicației. După încheierea turului, această setare se va dezactiva automat.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Scalarea fotografiilor</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Scalează fotografiile salvate din GB Camera la mărimea indicată.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>Date RTC în fișierul de salvare</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Când este activat și jocul îl acceptă, Vistrel adaugă datele ceasului în timp real (RTC) în fișierul de salvare. Astfel, evenimentele legate de timp sunt păstrate cu exactitate. Rețineți că acest lucru mărește fișierul și îl poate face incompatibil cu alte programe.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Verifică salvarea după scriere</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Activarea acestei setări face ca Vistrel să verifice că fișierul de salvare rămâne intact după ce a fost scris pe cartuș. Astfel vă asigurați că progresul din joc a fost stocat în siguranță.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Verifică dacă salvarea este citită corect</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Când această setare este activată, Vistrel citește de mai multe ori fișierul de salvare de pe cartuș și analizează eventualele diferențe pentru a preveni coruperea datelor.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Verifică integritatea fișierelor homebrew</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Această setare îi permite lui Vistrel să confirme integritatea unui joc homebrew după transferul pe cartuș, asigurându-se că nu există probleme care să vă afecteze munca.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Activat</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Dezactivat</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Deschide dosarul jurnalelor</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Placă grafică neacceptată</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>Placa grafică nu îndeplinește cerințele minime.

Această aplicație necesită OpenGL 3.2 sau mai nou (sau OpenGL ES 2.0+).
Asigură-te că driverele plăcii grafice sunt actualizate.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descarcă</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>Actualizare a aplicației disponibilă</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Este disponibilă o versiune nouă de Vistrel.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizează</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Actualizare a dispozitivului disponibilă</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Este disponibilă o actualizare de firmware pentru dispozitivul Tessik.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Salvarea nu a fost scrisă</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>Salvarea jocului nu a putut fi scrisă pe cartuș, așa că salvarea de pe cartuș a rămas neschimbată. Salvarea jocului este păstrată în seif: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>Salvarea jocului nu a putut fi scrisă în întregime pe cartuș, așa că acum cartușul poate conține o salvare scrisă pe jumătate. Salvarea jocului este păstrată în seif: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Centrul principal</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Alege între a juca, a transfera date sau a vedea mai multe informații.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Fila Joacă</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Află mai multe despre jocul tău sau joacă o sesiune în emulatorul integrat.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Pornește o sesiune de joc</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Pornește emulatorul integrat pentru o experiență autentică și fidelă.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Setări Vistrel</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Configurează parametrii ca aplicația să fie pe gustul tău.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Seiful salvărilor</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Accesează și gestionează salvările create automat în &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Seiful salvărilor&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Comutator de dispozitive</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Alege între mai multe dispozitive Tessik conectate la același computer.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Detectarea contrafacerilor</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>Cartușul tău a fost analizat pentru câteva dintre cele mai frecvente semne de contrafacere.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Fila Date</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Copiază, transferă și gestionează datele jocurilor și ale salvărilor, oficiale sau homebrew.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copie salvare</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Creează copii digitale ale datelor salvărilor tale.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Pornește copia de rezervă</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Începe arhivarea datelor salvării.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>Jocul nu mai răspunde</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>Jocul nu mai răspunde și a fost oprit. Salvarea de pe cartuș și copiile din seif rămân așa cum erau. Închideți Vistrel și deschideți-l din nou pentru a juca.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Salvarea jocului nu a putut fi scrisă pe cartuș, așa că salvarea de pe cartuș a rămas neschimbată. Nici în seif nu s-a putut confirma o copie a ei: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Salvarea jocului nu a putut fi scrisă în întregime pe cartuș, așa că acum cartușul poate conține o salvare scrisă pe jumătate. Nici în seif nu s-a putut confirma o copie a ei: %1</translation>
    </message>
</context>
</TS>
