<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Copyrightvermeldingen</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Softwarelicentieovereenkomst</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel en Tessik zijn handelsmerken van Corvane.&lt;br&gt;Alle rechten voorbehouden.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Softwarelicentie</translation>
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
        <translation>Serienummer</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Systeem</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Welkom bij de rondleiding door Vistrel!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Laten we een paar van de belangrijkste functies van de app bekijken.

P.S. Als je de rondleiding nu overslaat, krijg je hem niet opnieuw aangeboden.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Rondleiding overslaan</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Rondleiding beëindigen</translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation>bèta</translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation>Onbekende titel</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>De beschrijving van deze cartridge kan niet worden weergegeven omdat hij niet in onze database staat. Via de link hieronder kun je een ticket aanmaken, dan voegen we de spelinformatie toe aan de database. Neem gerust contact met ons op, ook als het om een homebrew-game gaat die je zelf hebt gemaakt en je je artwork hier wilt laten zien.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Cartridge-informatie insturen</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>Niet uitgebracht</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Onbekende ontwikkelaar</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Officiële cartridge</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Niet-officiële cartridge</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Onbekende cartridge</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Alleen-lezen cartridge</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Herschrijfbare cartridge</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Tip: leer hoe je je GB Camera als webcam gebruikt</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>met deze tutorial</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Zorg dat de cartridge goed is geplaatst en dat de contacten schoon zijn.
Verwijder de cartridge niet terwijl er een bewerking bezig is.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Plaats een cartridge</translation>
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
        <translation>Schakel vooraf ingestelde cheats in of gebruik cheats van internet om je manier van spelen te veranderen, van vaardigheden en spelmechanismen tot geluidseffecten. Zorg dat automatisch opslaan is uitgeschakeld, zodat de opgeslagen gegevens op je cartridge niet worden overschreven terwijl je cheats gebruikt.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Speler</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Actief</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Inschakelen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Bladeren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Meer informatie</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Cores (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Eigen core laden</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>Het corebestand kon niet naar de map met eigen cores worden gekopieerd.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>Core downloaden mislukt</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>Bestand kon niet worden geopend om te schrijven</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>Zip-bestand kon niet worden geopend</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>Geen corebibliotheek in het archief</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Downloadfout</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Ondersteunde functies</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Automatisch opslaan op cartridge</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Emulatorinstellingen</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Cheats</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Ondersteuning voor prestaties</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shaders</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Trillen</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>Er is geen ingebouwde core voor deze lezer.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>Het bestand %1 staat de ingebouwde core in de weg en kon niet worden verwijderd.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>De ingebouwde core kon niet naar %1 worden geschreven. Controleer of er naar de map kan worden geschreven en of de schijf niet vol is.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>De ingebouwde core %1 kon niet worden gelezen.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Officieel ondersteund</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Alternatieve core</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Core kiezen</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Je kunt de emulatiecore van je Tessik-apparaat wijzigen. Download een core online of gebruik je eigen core, maar onthoud: slechts enkele cores worden volledig door Corvane ondersteund en garanderen volledige compatibiliteit van alle functies.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Eigen core</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>Je eigen core</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Ondersteunde systemen</translation>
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
        <translation>Eigen cheats</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Voeg je eigen cheats toe...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>Eigen cheats vereisen een game uit de gamedatabase.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Beschrijving...</translation>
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
        <translation>Gegevensstroom:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> Standaard</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Zoeken...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Dode zone joystick</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineair</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radiaal</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Geschaald</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Laden mislukt</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>Integriteitscontrole van de opgeslagen gegevens mislukt!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>De opgeslagen gegevens lijken tussen leescycli te verschillen. Maak de contacten van de cartridge schoon en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Klok schrijven mislukt</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>De opgeslagen gegevens zijn geschreven, maar de klok van de cartridge kon niet worden ingesteld. Maak de contacten van de cartridge schoon en schrijf de opgeslagen gegevens opnieuw.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>Integriteitscontrole van de gamegegevens mislukt!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel heeft een verschil gevonden tussen de verwachte gamegegevens en de geback-upte gegevens. Maak de contacten van de cartridge schoon en probeer het opnieuw voor een nauwkeurig resultaat.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>Integriteitscontrole van de opgeslagen gegevens mislukt!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>De naar de cartridge geschreven opgeslagen gegevens komen niet overeen met de teruggelezen gegevens. Maak de contacten van de cartridge schoon en probeer het opnieuw voor consistente gegevens.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>Verbinding met cartridge instabiel!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel heeft een contactprobleem gevonden. Maak de contacten van de cartridge schoon, plaats de cartridge opnieuw en probeer het nogmaals voor een nauwkeuriger resultaat.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>Homebrew-uploadopdracht mislukt!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>Er is een fout opgetreden bij het starten van de homebrew-uploadopdracht. Start de applicatie opnieuw en sluit het Tessik-apparaat opnieuw aan. Neem contact op met ons supportteam als het probleem aanhoudt.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>Er is een leeg bestand opgegeven!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Vistrel heeft vastgesteld dat de homebrew-game die je probeert te uploaden 0 bytes groot is. Controleer of de gegevens die je probeert te uploaden juist zijn.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>De poort van de lezer wordt door een ander programma gebruikt</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Apparaat losgekoppeld</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Schrijven van opgeslagen gegevens onderbroken</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>De lezer reageerde niet meer of werd losgekoppeld terwijl de opgeslagen gegevens van de game naar de cartridge werden geschreven, dus de cartridge kan nu half geschreven opgeslagen gegevens bevatten. De nieuwste opgeslagen gegevens worden bewaard in de kluis: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulseren</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>Stroboscoop</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Wissen van homebrew-cartridge mislukt!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel kon de inhoud van de homebrew-cartridge niet wissen. Maak de contacten van de cartridge schoon en probeer het opnieuw. Neem contact op met ons supportteam als het probleem aanhoudt.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>Integriteitscontrole van de homebrew-cartridge mislukt!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>De cartridge is gewist, maar de geschreven gegevens komen niet overeen met de teruggelezen gegevens. Dit kan bij sommige homebrew-cartridges voorkomen. Controleer of de game speelbaar is, op een originele console of in de Vistrel-app.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>Integriteitscontrole van de geschreven gamegegevens mislukt</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>De gelezen gegevens komen niet overeen met de geschreven gegevens.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Wissen van homebrew-cartridge mislukt!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel kon de inhoud van de homebrew-cartridge niet wissen. Maak de contacten van de cartridge schoon en probeer het opnieuw. Neem contact op met ons supportteam als het probleem aanhoudt.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Opgeslagen gegevens schrijven mislukt</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>Kon de schrijfopdracht voor opgeslagen gegevens niet naar het apparaat sturen.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>Ledeffecten</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Kies hieronder een van de opties om de status van het ledlampje van je apparaat in te stellen. Kies ‘Constant’ om het lampje aan te laten of ‘Uit’ om het uit te zetten. Pulseren en Stroboscoop volgen binnenkort.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>Geen andere lezer vrij. Breid je verzameling uit op shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Meer bekijken</translation>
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
        <translation>Je grafische hardware voldoet niet aan de minimale vereisten:

%1
OpenGL-details:
Versie: %2
Renderer: %3
Leverancier: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>Game laden mislukt! De game kan niet worden gestart. Controleer of de cartridge schoon is.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>Opgeslagen gegevens laden mislukt! De core kon de opgeslagen gegevens niet laden.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>Integriteitscontrole van de ROM mislukt. Wil je doorgaan met laden?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>Afwijkende grootte van opgeslagen gegevens gevonden. Wil je doorgaan met laden?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>Game laden mislukt! De gekozen core ondersteunt het systeem van deze cartridge niet. Kies een andere core in de instellingen.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Opslaan mislukt</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Laden mislukt</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Verwijderen mislukt</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>Staat opgeslagen</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>Staat geladen</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>Staat verwijderd</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Slot %1: %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  Shaders installeren...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>Systeem</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>Invoer &amp; hulpapparaten</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>Basishardwarekeuze instellen.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Controller en trillen van de controller instellen.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Core-instellingen</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Vermenigvuldiger vooruitspoelsnelheid (opnieuw inschakelen)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Grootte terugspoelbuffer (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Granulariteit terugspoelen</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Terugspoelsnelheid</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>High-fidelitymodus</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Emulatie van RTC-batterijstatus</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Trillen van gamepad</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Controles van opgeslagen gegevens in het spel</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>Een vooruitspoelsnelheid hoger dan 2x kan in combinatie met de functie &apos;Automatisch opslaan op cartridge&apos; onverwachte fouten veroorzaken. Je moet de functie dan uit- en weer inschakelen door op de vooruitspoelknop te klikken.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>De hoeveelheid geheugen (in MB) die voor de terugspoelbuffer wordt gereserveerd. Een grotere buffer maakt een langere terugspoelgeschiedenis mogelijk, maar kan ook systeeminstabiliteit veroorzaken.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Slaat elke N frames een status op. Hogere waarden gebruiken minder geheugen, maar maken het terugspoelen minder nauwkeurig.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Bepaalt de afspeelsnelheid van de terugspoelanimatie. Hogere waarden zijn sneller.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Schakelt de high-fidelitymodus in, waardoor audio en video draaien op snelheden die dicht bij die van de originele hardware liggen. Dit verhoogt het CPU-gebruik; schakel de modus uit als je lage framerates merkt.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Met deze instelling op Ingeschakeld volgt de emulator in de app de status van de batterij van je cartridge (leeg/niet leeg). Laat de optie op Uitgeschakeld staan als de batterij van je cartridge leeg is, maar je toch wilt dat het geëmuleerde spel tijdgebonden gebeurtenissen biedt.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Schakelt trillen in voor spellen die dat ondersteunen; zorg voor meer compatibiliteit dat je ook Game Boy Player Rumble inschakelt.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Schakelt integriteitscontroles van opgeslagen gegevens tijdens het spel in. Deze functie is nog in bèta en werkt mogelijk niet met alle spellen.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>Elk frame (vloeiendst)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>Elke 6 frames (minst nauwkeurig)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>Elke %1 frames</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ingeschakeld</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Uitgeschakeld</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>Waarschuwing! Koppel je apparaat niet los.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>Koppel je apparaat NIET los en schakel het NIET uit tijdens het bijwerken. De led gaat uit tijdens de update. Een onderbreking maakt je apparaat onbruikbaar en laat de garantie vervallen. Door akkoord te gaan met dit bericht bevestig je dat je deze instructies begrijpt.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>Bijwerken...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Dit kan tot een minuut duren,
koppel het apparaat niet los.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Werkt het niet?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Tip: stof op de contacten van de cartridge verhindert vaak het lezen. Maak ze voorzichtig schoon en plaats de cartridge opnieuw.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>Zo maak je de contacten schoon</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spelen</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pauzeren/hervatten</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Herstarten</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Vooruitspoelen</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Terugspoelen</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Volledig scherm</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>Muisinvoer gebruikt vooraf ingestelde toewijzingen. Beweeg de muis en klik links of rechts om de invoer te testen. Reageert de invoer niet, controleer dan of de game muisbesturing ondersteunt.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>Lightgun-invoer gebruikt vooraf ingestelde muistoewijzingen. Richten: muis bewegen. Trekker: linkerklik. Cursor: rechterklik. Pauze: middelklik. Turbo: linker- + rechterklik. Reageert de invoer niet, controleer dan of de game lightgunbesturing ondersteunt.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>De Vistrel-software heeft vooraf ingestelde toewijzingen voor de meeste gamepads. Druk op knoppen van je controller of toetsenbord om ze te testen.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Hulp nodig?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Besturing</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Opnieuw toewijzen annuleren</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Toetsen opnieuw toewijzen</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; met je %1-account.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Inloggen bij %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Gebruikersnaam</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Wachtwoord</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Inloggen</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>Heb je nog geen %1-account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Registreren&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Ongeldige gebruikersnaam of ongeldig wachtwoord. Controleer je inloggegevens en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Verificatie bij Discord is mislukt. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>Discord is niet beschikbaar in deze versie van Vistrel.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Verificatie mislukt</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Hardcoremodus (herstart van emulator vereist)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Encoremodus (herstart van emulator vereist)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Ranglijstmeldingen tonen</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Ranglijsttracker tonen</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Voortgangsindicator tonen</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Uitdagingsindicatoren tonen</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Schakelt cheats, terugspoelen, savestates en slow motion uit. Prestaties die je in hardcoremodus behaalt, krijgen een speciale markering, zodat je anderen kunt laten zien wat je zonder de hulpfuncties van de emulator hebt bereikt.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Activeert eerder behaalde prestaties opnieuw, zodat je ze nog een keer kunt beleven. Let op: punten worden niet opnieuw toegekend.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Toont meldingen over ranglijsten in het meldingengebied.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Toont de ranglijsttracker in het meldingengebied.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Toont een voortgangsindicator in het meldingengebied wanneer een prestatie wordt gevolgd.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Toont uitdagingsindicatoren in het meldingengebied wanneer je prestaties probeert te behalen.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ingeschakeld</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Uitgeschakeld</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integraties</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Geef je Vistrel-ervaring een nieuwe dimensie! De lijst met integraties waarmee je je speelsessies kunt aanpassen en verrijken, wordt steeds langer. Bekijk hieronder de beschikbare opties en probeer er een paar (of allemaal) uit.</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Koppel Vistrel aan je RA-account en verdien prestaties in je favoriete klassieke games.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Koppel Vistrel aan je Discord-account en laat je vrienden precies zien welke game je speelt!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Integriteitscontrole mislukt!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>We konden de integriteit van deze cartridge niet bevestigen. Wil je toch doorgaan? De game werkt of slaat mogelijk niet goed op.

Je kunt proberen de cartridge schoon te maken en opnieuw in het apparaat te plaatsen.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Toegang geweigerd. Kan apparaat niet openen.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Stel je Linux-systeem zo in dat gebruikers zonder extra rechten toegang hebben tot seriële poorten.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Volg deze</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>tutorial</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>om je Tessik-apparaat in te stellen.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Integriteitscontrole mislukt!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Je Tessik-apparaat kon je cartridge niet goed lezen. Controleer of de cartridge schoon is en probeer het opnieuw.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>Het opslagbestand is niet naar de cartridge geschreven; het vorige staat in de kluis</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Back-up voltooid</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>Bestand aangemaakt: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Back-up mislukt</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>Kon de gamegegevens niet van de cartridge lezen.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Schrijven voltooid</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Game geschreven: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Schrijven mislukt</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>Kon de gamegegevens niet naar de cartridge schrijven.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Back-up van opgeslagen gegevens voltooid</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Back-up van opgeslagen gegevens mislukt</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>Kon de opgeslagen gegevens niet van de cartridge lezen.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Opgeslagen gegevens teruggezet</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Opgeslagen gegevens geschreven: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Terugzetten van opgeslagen gegevens mislukt</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>Kon de opgeslagen gegevens niet naar de cartridge schrijven.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Onbekende titel</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[geen checksum beschikbaar]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Checksum van gamegegevens</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Lezer bezet</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>De lezer is bezig met een andere bewerking. Probeer het opnieuw zodra die klaar is.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Weergeven in map</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>De gegevens zijn van de cartridge gelezen, maar het bestand &quot;%1&quot; kon niet worden geschreven: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Alle bestanden (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>SAV-bestand (*.sav);;SRAM-bestand (*.srm);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Game Boy Advance-bestand (*.gba);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>Super Nintendo-opslagbestand (*.srm);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>Super Nintendo-bestand (*.sfc);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Game Boy-opslagbestand (*.sav);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Game Boy/Game Boy Color-bestand (*.gb *.gbc);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Game Boy-bestand (*.gb);;Game Boy Color-bestand (*.gbc);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>Algemeen opslagbestand (*.sav);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Binair archief (*.bin);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Versleutelde Corvane-bestanden (*%1);;Algemeen opslagbestand (*.sav);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Gamegegevens</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Het bestand kon niet worden gelezen</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Het bestand &quot;%1&quot; kon niet worden geopend: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>Het bestand is te groot</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>Het geselecteerde bestand is %0, meer dan op een cartridge van deze lezer past (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>Waarschuwing, het geselecteerde bestand is te groot!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>Het geselecteerde bestand is %0, terwijl het geheugen van het apparaat %1 is. Wil je doorgaan?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>Het opslagbestand kon niet worden ontsleuteld</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Dit bestand is door een andere lezer geschreven of is beschadigd. De opgeslagen gegevens op de cartridge zijn niet gewijzigd.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Het bestand is leeg</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>Het bestand &quot;%1&quot; is leeg. Er is niets naar de cartridge geschreven.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>Het opslagbestand is te klein</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>Het geselecteerde bestand is %0, terwijl het opslaggeheugen van de cartridge %1 is. Er is niets naar de cartridge geschreven.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>de cartridge gaf geen gegevens</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>slechts %1 van %2 is opgeslagen</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>Meerdere instanties gevonden!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Er lijkt een andere instantie van de software op deze computer te draaien. Deze instantie wordt gesloten.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>Druk op ESC om de emulatie te verlaten</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>Game laden...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>Game schrijven...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>Opgeslagen gegevens laden...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>Opgeslagen gegevens schrijven...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>Cartridge voorbereiden...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Voorbereiden...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>Cartridge voorbereiden... (dit kan even duren)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>Afronden...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>Druk op TAB om de muisvastlegging te verlaten</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>SPELEN</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATA</translation>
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
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Wat is er nieuw</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Ondersteuning</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Feedback sturen</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Bug melden</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Kluis</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Alles wissen</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>Geen meldingen</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Zojuist</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>%1 min geleden</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>%1 u geleden</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>%1 d geleden</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Back-up van game</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Homebrew uploaden</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Back-up van opslag</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Opslag uploaden</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Fotogalerij</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>%1 foto&apos;s gevonden op je Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>1 foto gevonden op je Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>Geen foto&apos;s gevonden op je Game Boy Camera.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Kies een map om de foto&apos;s op te slaan</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Foto&apos;s niet opgeslagen</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>Deze foto&apos;s konden niet worden geschreven naar %1: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Waarschuwing, definitief verwijderen</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Hiermee worden alle foto&apos;s op je Game Boy Camera definitief verwijderd. Weet je het zeker?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Zet je foto&apos;s met slechts twee klikken van je Game Boy Camera over naar je pc. De afbeeldingen worden opgeslagen als PNG&apos;s van 128x112 pixels. Met de schaalfunctie kun je ze vergroten.

Wil je eenvoudig alle foto&apos;s van je camera verwijderen, zonder ze één voor één in de camerasoftware te wissen? Gebruik dan de verwijderknop hieronder.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>OPSLAAN</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>VERWIJDEREN</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Fotogalerij</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Gegevensraster:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Je staat op het punt af te sluiten.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Weet je zeker dat je wilt afsluiten?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Kan gemist worden</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Voortgang</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Winvoorwaarde</translation>
    </message>
    <message>
        <source>points</source>
        <translation>punten</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>%1% van de spelers heeft deze prestatie</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Je hebt %1 van de %2 prestaties en %3 van de %4 punten behaald.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Niet ondersteund</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Actieve uitdagingen</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Vergrendeld</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Ontgrendeld</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Je hebt %1 van de %2 prestaties en %3 van de %4 punten behaald.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
Hardcoremodus is actief: cheats, terugspoelen, savestates en slow motion zijn uitgeschakeld.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Je hebt alle %1 prestaties en %2 punten behaald.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Ranglijstpoging gestart: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Ranglijstpoging mislukt: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Ranglijstpoging ingediend: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>Ingediend: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>De core %1 is vastgelopen of reageerde niet meer tijdens het starten.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>De core %1 is geen bestand.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>De core %1 kon niet worden geladen: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>De ingebouwde core kon niet worden geladen: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>Er is geen core gekozen voor deze lezer.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>In plaats daarvan wordt de ingebouwde core gebruikt.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Afwijkende grootte van opgeslagen gegevens</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>De emulatorcore meldt een grootte voor opgeslagen gegevens die afwijkt van wat we op de cartridge hebben gevonden.

Er wordt een back-up van de originele opgeslagen gegevens in de kluis gemaakt, maar als je doorgaat, kunnen er onbruikbare opslagbestanden ontstaan.

Wil je doorgaan?
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leeg</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Status opslaan</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Status laden</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Status verwijderen</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>Kon de map voor savestates niet aanmaken</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>Kon de status niet serialiseren</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>Geen savestate in slot %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>Kon de status niet laden</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>Kon de status niet verwijderen</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Ongeldig slotnummer</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>Geen game geladen</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>Niet genoeg ruimte over om de status op te slaan</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>De savestate is beschadigd (de grootte klopt niet) en is niet geladen</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>Perfect, een echte aanrader!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>Geweldig, die moet je gespeeld hebben!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Top, speel je vaker dan één keer.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>Het leukst als je hem helemaal uitspeelt.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Goed, het proberen waard.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Leuk, maar kan beter.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>Niet onze absolute favoriet.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>Zoeken...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Bezig met zoeken naar je Tessik-apparaat.
Controleer of het is aangesloten.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Werkt het niet?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>Algemeen</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>Cheatcodes</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>Core laden mislukt. Laad een geldige core.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Core laden mislukt</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Ingebouwde core gebruikt</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Corekeuze</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Emulator</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integraties</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Besturing</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Standaardwaarden herstellen</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Toetsen opnieuw toewijzen</translation>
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
        <translation>STOP</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Open de kluis van deze game. De kluis bevat automatische opslagbestanden die tijdens het spelen zijn gemaakt.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Weigeren</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>Akkoord</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Fout: kon de Servicevoorwaarden niet laden.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Servicevoorwaarden</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Je staat op het punt af te sluiten.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>Wil je de huidige opgeslagen gegevens op je cartridge overschrijven?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>Het firmware-adres is geen beveiligd (https-)adres.</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>De firmware kon niet worden gedownload: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>De firmware-image is groter dan de firmware van welke lezer dan ook.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>De firmware kon niet worden opgeslagen in een tijdelijk bestand: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Back-up van game</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Homebrew uploaden</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Back-up van opslag</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Opslag uploaden</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Archiveer je gamegegevens veilig op je computer en maak zo een digitale versie van je gamecollectie. De gamebestanden werken met de emulator van je keuze.

Tip: onze app voert een gegevensintegriteitstest uit, zodat je een nauwkeurige kopie van de inhoud van de cartridge krijgt.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Overschrijf de gamegegevens op je cartridge met een ander bestand. Test het gamebestand eerst in een externe emulator om zeker te weten dat het geldig is.

Tip: zet je homebrew-game op een cartridge en speel hem op de originele hardware.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Zet een kopie van je opgeslagen gegevens over van de cartridge naar je computer. Daarna kun je een back-up van het opslagbestand maken of het bewerken met een extern programma.

Tip: zet je opgeslagen gegevens over naar de computer, vervang de batterij en zet ze veilig terug op de cartridge.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Zet een kopie van je opgeslagen gegevens over van je computer naar de cartridge en ga verder waar je was gebleven.

Tip: gebruik externe programma&apos;s om gebeurtenissen in de game te activeren of de gameplay aan te passen.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Firmware bijgewerkt</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>De firmware van je apparaat is bijgewerkt.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Firmware-update mislukt</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>De firmware-update kon niet worden voltooid. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>Het firmware-image kwam niet overeen met zijn digest, dus er is niets naar de lezer geschreven.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>Het firmware-image kon niet worden ontsleuteld, dus er is niets naar de lezer geschreven.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>Het updatemanifest bevat geen firmware voor deze lezer en zijn bordrevisie, dus er is niets naar de lezer geschreven.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>De bordrevisie van de lezer is niet bekend, dus er is niets naar de lezer geschreven.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Back-up van opgeslagen gegevens mislukt</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>Er kon geen kopie van de opgeslagen gegevens worden bewaard in de kluismap %1. De opgeslagen gegevens zelf zijn ongewijzigd; controleer of er naar de map kan worden geschreven en of de schijf genoeg ruimte heeft.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>Firmware-updates zijn in deze build niet beschikbaar.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>Algemeen</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>Pas de algemene instellingen aan voor een persoonlijke ervaring.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Gegevens</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Stel in hoe overdrachten worden afgehandeld in het onderdeel Gegevens van Vistrel.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Voorkeurstaal</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Hiermee wijzig je de taal waarin de Vistrel-software wordt weergegeven. De toepassing moet opnieuw worden gestart om de taal in de hele toepassing bij te werken.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Automatisch opslaan op cartridge</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>Zodra je in het spel opslaat, of het spel de opgeslagen gegevens intern wijzigt, schrijft je Tessik-apparaat de opgeslagen gegevens automatisch naar de cartridge. Deze functie is nog in ontwikkeling.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>FPS-teller</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Toont het huidige aantal beelden per seconde (FPS) van het spel dat wordt gespeeld.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Pixelperfecte modus</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Indien ingeschakeld worden spellen met gehele schaling weergegeven, zodat pixels precies in veelvouden van hun oorspronkelijke grootte verschijnen. Dit voorkomt grafische artefacten en behoudt de authentieke uitstraling van retrospellen, ten koste van wat schermruimte.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Uitgebreide foutopsporingslogboeken inschakelen (herstart vereist)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Indien ingeschakeld schrijft de Vistrel-software uitgebreidere logboeken om problemen te helpen opsporen. Deze instelling is handig bij het oplossen van problemen en kan beter worden uitgeschakeld als ze niet nodig is.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Terugspoelen inschakelen</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Schakelt de terugspoelfunctie in, waarmee je tijdens het spelen terug in de tijd kunt gaan. Handig om fouten te herstellen of andere wegen in het spel te verkennen zonder opnieuw te beginnen.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Vooruitspoelen inschakelen</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Indien ingeschakeld kun je het spel versnellen, zodat je tragere stukken sneller doorloopt of snel door menu’s navigeert.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Zachte reset inschakelen</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Schakelt de zachte reset in, waarmee je het spel snel kunt resetten zonder de emulatie te stoppen. Handig om een spel snel opnieuw te starten of terug te keren naar het hoofdmenu.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Beeld-in-beeld inschakelen</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Schakelt de beeld-in-beeldmodus (PiP) in, waarmee je het spel in een klein venster kunt bekijken. Handig als je meerdere dingen tegelijk doet.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Savestates inschakelen</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Schakelt savestates in, waarmee je je voortgang op elk moment kunt opslaan en laden. Handig om je voortgang te bewaren of moeilijke stukken snel opnieuw te proberen.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Bediening altijd tonen</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Indien ingeschakeld blijft de bedieningsbalk van de emulatie tijdens het spelen altijd zichtbaar. Indien uitgeschakeld verdwijnt de bediening automatisch na enkele seconden zonder activiteit.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>App-rondleiding opnieuw bekijken</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Indien ingeschakeld wordt de app-rondleiding getoond wanneer je de toepassing de volgende keer start. Na afloop van de rondleiding wordt deze instelling automatisch uitgeschakeld.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Fotoschaling</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Schaalt opgeslagen foto’s van de GB Camera naar het opgegeven formaat.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>RTC-gegevens in opslagbestand</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Indien ingeschakeld en door het spel ondersteund, voegt Vistrel de gegevens van de realtimeklok (RTC) toe aan het opslagbestand. Zo blijven tijdgebonden gebeurtenissen nauwkeurig bewaard. Houd er rekening mee dat het bestand hierdoor groter wordt en mogelijk niet meer compatibel is met andere software.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Opgeslagen gegevens controleren na het schrijven</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Met deze instelling controleert Vistrel of het opslagbestand onbeschadigd is nadat het naar de cartridge is geschreven. Zo weet je zeker dat je voortgang veilig is opgeslagen.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Controleren of opgeslagen gegevens goed zijn gelezen</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Als deze instelling is ingeschakeld, leest Vistrel het opslagbestand meerdere keren van de cartridge en bekijkt eventuele verschillen om beschadiging van gegevens te voorkomen.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Integriteit van homebrewbestanden controleren</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Met deze instelling bevestigt Vistrel de integriteit van een homebrewspel nadat het naar de cartridge is overgezet, zodat er niets is dat je werk aantast.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Ingeschakeld</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Uitgeschakeld</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Logboekmap openen</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Grafische hardware niet ondersteund</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>Je grafische hardware voldoet niet aan de minimale vereisten.

Deze applicatie vereist OpenGL 3.2 of hoger (of OpenGL ES 2.0+).
Zorg dat je grafische stuurprogramma&apos;s up-to-date zijn.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Downloaden</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>App-update beschikbaar</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Er is een nieuwe versie van Vistrel beschikbaar.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Bijwerken</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Apparaatupdate beschikbaar</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Er is een firmware-update beschikbaar voor je Tessik-apparaat.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Opgeslagen gegevens niet geschreven</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>De opgeslagen gegevens van de game konden niet naar de cartridge worden geschreven, dus de opgeslagen gegevens op de cartridge zijn ongewijzigd. De opgeslagen gegevens van de game worden bewaard in de kluis: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>De opgeslagen gegevens van de game konden niet volledig naar de cartridge worden geschreven, dus de cartridge kan nu half geschreven opgeslagen gegevens bevatten. De opgeslagen gegevens van de game worden bewaard in de kluis: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Centraal menu</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Kies tussen de game spelen, gegevens overzetten of meer informatie bekijken.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Tabblad Spelen</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Lees meer over je game of speel een sessie in de ingebouwde emulator.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Speelsessie starten</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Start de ingebouwde emulator voor een authentieke, nauwkeurige ervaring.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Vistrel-instellingen</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Stel de app helemaal naar je eigen wens in.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Kluis voor opgeslagen gegevens</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Bekijk en beheer de opgeslagen gegevens die automatisch in de &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;kluis voor opgeslagen gegevens&lt;/a&gt; worden bewaard.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Apparaatwisselaar</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Kies tussen meerdere Tessik-apparaten die op dezelfde computer zijn aangesloten.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Namaakdetectie</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>Je cartridge is gecontroleerd op enkele van de meest voorkomende kenmerken van namaak.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Tabblad Data</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Maak back-ups van game- en opslaggegevens, officieel of homebrew, en zet ze over en beheer ze.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Back-up van opslag</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Maak digitale kopieën van je opgeslagen gegevens.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Back-up starten</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Begin met het archiveren van de opgeslagen gegevens.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>Spel reageert niet meer</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>Het spel reageert niet meer en is gestopt. De save op de cartridge en de kopieën in de kluis blijven zoals ze waren. Sluit Vistrel en open het opnieuw om te spelen.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>De opgeslagen gegevens van de game konden niet naar de cartridge worden geschreven, dus de opgeslagen gegevens op de cartridge zijn ongewijzigd. Ook in de kluis kon geen kopie ervan worden bevestigd: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>De opgeslagen gegevens van de game konden niet volledig naar de cartridge worden geschreven, dus de cartridge kan nu half geschreven opgeslagen gegevens bevatten. Ook in de kluis kon geen kopie ervan worden bevestigd: %1</translation>
    </message>
</context>
</TS>
