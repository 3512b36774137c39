<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Note sul copyright</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Contratto di licenza software</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel e Tessik sono marchi di Corvane.&lt;br&gt;Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Licenza software</translation>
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
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Benvenuto nel tour di Vistrel!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Diamo un’occhiata ad alcune delle funzioni principali dell’app.

P.S. Se salti il tour ora, non ti verrà più proposto.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inizia</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Salta il tour</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Termina il tour</translation>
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
        <translation>Titolo sconosciuto</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>Non è possibile mostrare la descrizione di questa cartuccia perché non è presente nel nostro database. Puoi usare il link qui sotto per aprire una segnalazione e aggiungeremo le informazioni del gioco al database. Contattaci pure anche se si tratta di un gioco homebrew creato da te, se vuoi che la tua grafica venga mostrata qui.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Invia informazioni sulla cartuccia</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>Non pubblicato</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Sviluppatore sconosciuto</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Cartuccia originale</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Cartuccia non originale</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Cartuccia non riconosciuta</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Cartuccia di sola lettura</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Cartuccia riscrivibile</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Suggerimento: scopri come usare la tua GB Camera come webcam</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>con questo tutorial</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Assicurati che la cartuccia sia inserita correttamente e che i contatti siano puliti.
Non rimuovere la cartuccia mentre è in corso un&apos;operazione.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Inserisci una cartuccia</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>Trucchi</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>Attiva trucchi predefiniti o usa trucchi trovati su internet per trasformare il tuo modo di giocare, dalle abilità e meccaniche agli effetti audio. Assicurati di aver disattivato il salvataggio automatico, così il salvataggio della cartuccia non verrà sovrascritto mentre usi i trucchi.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Giocatore</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Sfoglia</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Scopri di più</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Core (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Carica core personalizzato</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>Impossibile copiare il file del core nella cartella dei core personalizzati.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>Download del core non riuscito</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>Impossibile aprire il file in scrittura</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>Impossibile aprire il file zip</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>Nessuna libreria core nell&apos;archivio</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Errore di download</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Funzionalità supportate</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Salvataggio automatico sulla cartuccia</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Impostazioni emulatore</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Trucchi</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Supporto obiettivi</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shader</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Vibrazione</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>Non esiste un core integrato per questo lettore.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>Il file %1 impedisce l&apos;installazione del core integrato e non è stato possibile rimuoverlo.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>Impossibile scrivere il core integrato in %1. Verifica che la cartella sia scrivibile e che il disco non sia pieno.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>Impossibile leggere il core integrato %1.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Supportato ufficialmente</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Core alternativo</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Seleziona core</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Puoi cambiare il core di emulazione del tuo dispositivo Tessik. Scarica un core online o usa il tuo, ma ricorda: solo alcuni core sono pienamente supportati da Corvane e garantiscono la completa compatibilità delle funzionalità.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Core personalizzato</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>Il tuo core</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Sistemi supportati</translation>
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
        <translation>Trucchi personalizzati</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Aggiungi i tuoi trucchi personalizzati...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>I trucchi personalizzati richiedono un gioco presente nel database dei giochi.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Descrizione...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>Codice...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>Flusso di dati:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> Predefinito</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Cerca...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Zona morta del joystick</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineare</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radiale</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Scalata</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Caricamento non riuscito</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>Controllo di integrità del salvataggio non riuscito!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>I dati di salvataggio risultano incoerenti tra un ciclo di lettura e l&apos;altro. Pulisci i contatti della cartuccia e riprova.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Scrittura dell&apos;orologio non riuscita</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>I dati di salvataggio sono stati scritti, ma non è stato possibile impostare l&apos;orologio della cartuccia. Pulisci i contatti della cartuccia e scrivi di nuovo il salvataggio.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>Controllo di integrità dei dati di gioco non riuscito!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel ha rilevato una discrepanza tra i dati di gioco attesi e quelli copiati. Pulisci i contatti della cartuccia e riprova per garantire la precisione.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>Controllo di integrità dei dati di salvataggio non riuscito!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>I dati di salvataggio scritti sulla cartuccia non corrispondono a quelli riletti. Pulisci i contatti della cartuccia e riprova per garantire la coerenza.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>Connessione della cartuccia instabile!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel ha rilevato un problema di contatto. Pulisci i contatti della cartuccia, reinseriscila correttamente e riprova per una maggiore precisione.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>Comando di caricamento homebrew non riuscito!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>Si è verificato un errore durante l&apos;avvio del comando di caricamento homebrew. Riavvia l&apos;applicazione e ricollega il dispositivo Tessik. Se il problema persiste, contatta il nostro team di assistenza.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>È stato fornito un file vuoto!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Sembra che Vistrel abbia rilevato che il gioco homebrew che stai cercando di caricare è di 0 byte. Verifica che i dati che stai cercando di caricare siano corretti.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>La porta del lettore è in uso da parte di un altro programma</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Dispositivo scollegato</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Scrittura del salvataggio interrotta</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>Il lettore ha smesso di rispondere o è stato scollegato mentre il salvataggio del gioco veniva scritto sulla cartuccia, quindi la cartuccia ora potrebbe contenere un salvataggio scritto a metà. Il salvataggio più recente è conservato nella cassaforte: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Spenta</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulsazione</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>Stroboscopica</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Cancellazione della cartuccia homebrew non riuscita!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel non è riuscito a cancellare il contenuto della cartuccia homebrew. Pulisci i contatti della cartuccia e riprova. Se il problema persiste, contatta il nostro team di assistenza.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>Controllo di integrità dei dati della cartuccia homebrew non riuscito!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>La cartuccia è stata cancellata correttamente, ma i dati scritti non corrispondono a quelli riletti. Il problema può verificarsi con alcune cartucce homebrew. Verifica che il gioco funzioni, provandolo su una console originale o nell&apos;app Vistrel.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>Controllo di integrità dei dati di gioco scritti non riuscito</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>I dati letti non corrispondono a quelli scritti.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Cancellazione della cartuccia homebrew non riuscita!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel non è riuscito a cancellare il contenuto della cartuccia homebrew. Pulisci i contatti della cartuccia e riprova. Se il problema persiste, contatta il nostro team di assistenza.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Scrittura del salvataggio non riuscita</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>Impossibile inviare al dispositivo il comando di scrittura del salvataggio.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>Effetti LED</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Scegli una delle opzioni qui sotto per impostare lo stato della luce LED del tuo dispositivo. Seleziona «Fissa» per tenere la luce accesa o «Spenta» per spegnerla. Pulsazione e Stroboscopica arriveranno presto.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>Nessun altro lettore è libero. Amplia la tua collezione su shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Mostra altro</translation>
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
        <translation>Il tuo hardware grafico non soddisfa i requisiti minimi:

%1
Dettagli OpenGL:
Versione: %2
Renderer: %3
Produttore: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>Caricamento del gioco non riuscito! Impossibile avviare il gioco, assicurati che la cartuccia sia pulita.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>Caricamento dei dati di salvataggio non riuscito! Il core non è riuscito a caricare i dati di salvataggio.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>Controllo di integrità della ROM non riuscito. Vuoi continuare il caricamento?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>Rilevata una dimensione del salvataggio diversa. Vuoi continuare il caricamento?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>Caricamento del gioco non riuscito! Il core selezionato non supporta il sistema di questa cartuccia. Scegli un altro core nelle impostazioni.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Salvataggio non riuscito</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Caricamento non riuscito</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Eliminazione non riuscita</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>Stato salvato</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>Stato caricato</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>Stato eliminato</translation>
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
        <translation>  Installa shader...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>Input &amp; dispositivi ausiliari</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>Configura la selezione dell&apos;hardware di base.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Configura il controller e la sua vibrazione.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Impostazioni del core</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Moltiplicatore di velocità di avanzamento rapido (riattiva)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Dimensione del buffer di riavvolgimento (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Granularità del riavvolgimento</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Velocità di riavvolgimento</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>Modalità alta fedeltà</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Emulazione dello stato della batteria RTC</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Vibrazione del gamepad</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Verifiche del salvataggio in gioco</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>Una velocità di avanzamento rapido superiore a 2x può causare bug imprevisti in combinazione con la funzione «Salvataggio automatico sulla cartuccia». Dovrai disattivarla e riattivarla facendo clic sul pulsante di avanzamento rapido.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>La quantità di memoria (in MB) da riservare al buffer di riavvolgimento. Un buffer più grande consente una cronologia di riavvolgimento più lunga, ma potrebbe anche causare instabilità del sistema.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Salva uno stato ogni N fotogrammi. Valori più alti usano meno memoria, ma rendono il riavvolgimento meno preciso.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Controlla la velocità di riproduzione dell&apos;animazione di riavvolgimento. Valori più alti sono più veloci.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Attiva la modalità alta fedeltà, che fa funzionare audio e video a frequenze vicine a quelle dell&apos;hardware originale. Aumenta l&apos;uso della CPU: disattivala se noti un frame rate basso.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Con questa impostazione su Attivo, l&apos;emulatore dell&apos;app rispecchierà lo stato della batteria della tua cartuccia (scarica/non scarica). Lascia l&apos;opzione su Disattivo se la batteria della cartuccia è scarica ma vuoi comunque che il gioco emulato offra eventi basati sull&apos;orario.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Attiva la vibrazione nei giochi che la supportano; per una maggiore compatibilità, assicurati di attivare anche Game Boy Player Rumble.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Attiva i controlli di integrità dei dati di salvataggio durante il gioco. Questa funzione è ancora in beta e potrebbe non funzionare con tutti i giochi.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>Ogni fotogramma (più fluido)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>Ogni 6 fotogrammi (meno preciso)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>Ogni %1 fotogrammi</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disattivo</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>Attenzione! Non scollegare il dispositivo.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>NON scollegare né spegnere il dispositivo durante l&apos;aggiornamento. Il LED si spegnerà durante l&apos;aggiornamento. Un&apos;interruzione renderà il dispositivo inutilizzabile e invaliderà la garanzia. Accettando questo messaggio confermi di aver compreso queste istruzioni.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>Aggiornamento in corso...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Potrebbe volerci fino a un minuto,
non scollegare il dispositivo.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Non funziona?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Suggerimento: la polvere sui contatti della cartuccia spesso impedisce la lettura. Puliscili delicatamente e inserisci di nuovo la cartuccia.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>Come pulire i contatti</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Gioca</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pausa/Riprendi</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Riavvia</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avanzamento rapido</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Riavvolgi</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Schermo intero</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>Il mouse usa assegnazioni preconfigurate. Muovi il mouse e usa il clic sinistro/destro per provare i comandi. Se i comandi non rispondono, assicurati che il gioco supporti il mouse.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>La pistola ottica usa assegnazioni del mouse preconfigurate. Mira: muovi il mouse. Grilletto: clic sinistro. Cursore: clic destro. Pausa: clic centrale. Turbo: clic sinistro + destro. Se i comandi non rispondono, assicurati che il gioco supporti la pistola ottica.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Il software Vistrel include assegnazioni preconfigurate per la maggior parte dei gamepad. Prova a premere i pulsanti del controller o i tasti della tastiera per verificarle.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Hai bisogno di aiuto?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controlli</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Annulla riassegnazione</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Riassegna tasti</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Accedi&lt;/a&gt; con il tuo account %1.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Accedi a %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>Non hai un account %1?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Registrati&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Nome utente o password non validi. Controlla le tue credenziali e riprova.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Autenticazione con Discord non riuscita. Riprova.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>Discord non è disponibile in questa versione di Vistrel.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Autenticazione non riuscita</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Modalità hardcore (richiede il riavvio dell&apos;emulatore)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Modalità encore (richiede il riavvio dell&apos;emulatore)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Mostra notifiche delle classifiche</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Mostra tracker delle classifiche</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Mostra indicatore di avanzamento</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Mostra indicatori delle sfide</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Disattiva trucchi, riavvolgimento, stati di salvataggio e rallentatore. Gli obiettivi ottenuti in modalità hardcore vengono contrassegnati in modo speciale, così puoi mostrare agli altri cosa hai raggiunto senza le funzioni di assistenza dell&apos;emulatore.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Riattiva gli obiettivi già ottenuti per viverli di nuovo. Nota: i punti non vengono assegnati una seconda volta.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Mostra le notifiche relative alle classifiche nell&apos;area delle notifiche.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Mostra il tracker delle classifiche nell&apos;area delle notifiche.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Mostra un indicatore di avanzamento nell&apos;area delle notifiche quando un obiettivo viene monitorato.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Mostra gli indicatori delle sfide nell&apos;area delle notifiche quando stai tentando di ottenere degli obiettivi.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disattivo</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integrazioni</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Porta la tua esperienza con Vistrel in una nuova dimensione! L&apos;elenco delle integrazioni che ti permettono di personalizzare e arricchire le tue sessioni di gioco continua a crescere. Dai un&apos;occhiata alle opzioni disponibili qui sotto e provane qualcuna (o tutte).</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Collega Vistrel al tuo account RA e inizia a ottenere obiettivi nei tuoi giochi classici preferiti.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Collega Vistrel al tuo account Discord e fai sapere ai tuoi amici esattamente a quale gioco stai giocando!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Controllo di integrità non riuscito!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>Non è stato possibile confermare l&apos;integrità di questa cartuccia. Vuoi continuare comunque? Il gioco potrebbe non funzionare o non salvare correttamente.

Puoi provare a pulire la cartuccia e a reinserirla nel dispositivo.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Permesso negato. Impossibile aprire il dispositivo.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Assicurati di configurare il tuo sistema Linux per consentire l&apos;accesso non privilegiato alle porte seriali.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Segui questo</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>tutorial</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>per configurare il tuo dispositivo Tessik.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Controllo di integrità non riuscito!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Il tuo dispositivo Tessik non è riuscito a leggere correttamente la cartuccia. Assicurati che la cartuccia sia pulita e riprova.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>Il salvataggio non è stato scritto sulla cartuccia; il suo salvataggio precedente è nella cassaforte</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Backup completato</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>File creato: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Backup non riuscito</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>Impossibile leggere i dati di gioco dalla cartuccia.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Scrittura completata</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Gioco scritto: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Scrittura non riuscita</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>Impossibile scrivere i dati di gioco sulla cartuccia.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Backup del salvataggio completato</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Backup del salvataggio non riuscito</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>Impossibile leggere i dati di salvataggio dalla cartuccia.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Salvataggio ripristinato</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Salvataggio scritto: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Ripristino del salvataggio non riuscito</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>Impossibile scrivere i dati di salvataggio sulla cartuccia.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Titolo sconosciuto</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[nessun checksum disponibile]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Checksum dei dati di gioco</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Lettore occupato</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>Il lettore è occupato con un&apos;altra operazione. Riprova quando avrà finito.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostra nella cartella</translation>
    </message>
    <message>
        <source>START</source>
        <translation>AVVIA</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>I dati sono stati letti dalla cartuccia, ma non è stato possibile scrivere il file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>File SAV (*.sav);;File SRAM (*.srm);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>File Game Boy Advance (*.gba);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>File di salvataggio Super Nintendo (*.srm);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>File Super Nintendo (*.sfc);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>File di salvataggio Game Boy (*.sav);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>File Game Boy/Game Boy Color (*.gb *.gbc);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>File Game Boy (*.gb);;File Game Boy Color (*.gbc);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>File di salvataggio generico (*.sav);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Archivio binario (*.bin);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>FERMA</translation>
    </message>
    <message>
        <source>START</source>
        <translation>AVVIA</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>File cifrati Corvane (*%1);;File di salvataggio generico (*.sav);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Dati di gioco</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Impossibile leggere il file</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Impossibile aprire il file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>Il file è troppo grande</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>Il file selezionato è di %0, più di quanto possa contenere qualsiasi cartuccia di questo lettore (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>Attenzione, il file selezionato è troppo grande!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>Il file selezionato è di %0, mentre la memoria del dispositivo risulta di %1. Vuoi continuare?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>Impossibile decifrare il file di salvataggio</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Questo file è stato scritto da un altro lettore o è danneggiato. Il salvataggio sulla cartuccia non è stato modificato.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Il file è vuoto</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>Il file &quot;%1&quot; è vuoto. Non è stato scritto nulla sulla cartuccia.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>Il file di salvataggio è troppo piccolo</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>Il file selezionato è di %0, mentre la memoria di salvataggio della cartuccia è di %1. Non è stato scritto nulla sulla cartuccia.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>la cartuccia non ha restituito dati</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>sono stati salvati solo %1 su %2</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>Rilevate più istanze!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Sembra che su questo computer sia in esecuzione un&apos;altra istanza del software. Questa istanza verrà chiusa.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>Premi ESC per uscire dall&apos;emulazione</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>Caricamento del gioco...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>Scrittura del gioco...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>Caricamento del salvataggio...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>Scrittura del salvataggio...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>Preparazione della cartuccia...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Preparazione...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>Preparazione della cartuccia... (potrebbe volerci un momento)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>Completamento...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>Premi TAB per uscire dalla modalità di cattura del mouse</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>GIOCA</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATI</translation>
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
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Novità</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Invia feedback</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Segnala un bug</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Cassaforte</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Cancella tutto</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>Nessuna notifica</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Adesso</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>%1 min fa</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>%1 h fa</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>%1 g fa</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Backup del gioco</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Carica homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Backup del salvataggio</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Carica salvataggio</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galleria foto</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>Trovate %1 foto sulla tua Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>Trovata 1 foto sulla tua Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>Nessuna foto trovata sulla tua Game Boy Camera.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Seleziona la cartella in cui salvare le foto</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Foto non salvate</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>Impossibile scrivere queste foto in %1: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Attenzione, eliminazione definitiva</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Tutte le foto sulla tua Game Boy Camera verranno eliminate definitivamente. Sei sicuro?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Trasferisci le foto dalla tua Game Boy Camera al PC in soli due clic. Le immagini vengono salvate come PNG da 128x112 pixel. Puoi ingrandirle con la funzione di ridimensionamento.

Se vuoi rimuovere facilmente tutte le foto dalla fotocamera, senza doverle eliminare una per una nel software della fotocamera, puoi usare il pulsante Elimina qui sotto.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SALVA</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>ELIMINA</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galleria foto</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Griglia dati:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Stai per uscire.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Vuoi davvero uscire?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Perdibile</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progressione</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Condizione di vittoria</translation>
    </message>
    <message>
        <source>points</source>
        <translation>punti</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>Il %1% dei giocatori ha ottenuto questo obiettivo</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Hai ottenuto %1 obiettivi su %2 e %3 punti su %4.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Non supportati</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Sfide attive</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloccati</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Sbloccati</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Hai ottenuto %1 obiettivi su %2 e %3 punti su %4.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
La modalità hardcore è attiva: trucchi, riavvolgimento, stati di salvataggio e rallentatore sono disattivati.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Hai ottenuto tutti i %1 obiettivi e %2 punti.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Tentativo in classifica avviato: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Tentativo in classifica fallito: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Tentativo in classifica inviato: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>Inviato: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>Il core %1 si è bloccato o ha smesso di rispondere durante l&apos;avvio.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>Il core %1 non è un file.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>Impossibile caricare il core %1: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>Impossibile caricare il core integrato: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>Nessun core scelto per questo lettore.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>Al suo posto viene usato il core integrato.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Dimensione del salvataggio diversa</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>Il core dell&apos;emulatore riporta una dimensione del salvataggio diversa da quella rilevata sulla cartuccia.

Una copia del salvataggio originale della cartuccia viene creata nella cassaforte, ma continuando si potrebbero creare salvataggi inutilizzabili.

Vuoi continuare?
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
        <translation>Vuoto</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Salva stato</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Carica stato</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Elimina stato</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>Impossibile creare la cartella degli stati salvati</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>Impossibile serializzare lo stato</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>Nessuno stato salvato nello slot %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>Impossibile caricare lo stato</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>Impossibile eliminare lo stato</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Numero di slot non valido</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>Nessun gioco caricato</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>Spazio insufficiente per salvare lo stato</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>Lo stato salvato è danneggiato (la sua dimensione è errata) e non è stato caricato</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>Perfetto, consigliatissimo!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>Fantastico, assolutamente da giocare!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Ottimo, da rigiocare più di una volta.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>Dà il meglio giocato dall&apos;inizio alla fine.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Buono, vale la pena provarlo.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Divertente, ma potrebbe essere migliore.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>Non è il nostro preferito.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>Ricerca in corso...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Ricerca del tuo dispositivo Tessik.
Assicurati che sia collegato.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Non funziona?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>Generali</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>Trucchi</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>Caricamento del core non riuscito. Carica un core valido.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Caricamento del core non riuscito</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Core integrato in uso</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Gioco</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Selettore core</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Emulatore</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integrazioni</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controlli</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Ripristina predefiniti</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Riassegna tasti</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>AVVIA</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>FERMA</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Accedi alla cassaforte di questo gioco. La cassaforte contiene i salvataggi automatici creati durante il gioco.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Rifiuta</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>Accetto</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Errore: impossibile caricare i Termini di servizio.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Termini di servizio</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Stai per uscire.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>Vuoi sovrascrivere il salvataggio attuale sulla cartuccia?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>L&apos;indirizzo del firmware non è un indirizzo sicuro (https).</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>Impossibile scaricare il firmware: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>L&apos;immagine del firmware è più grande del firmware di qualsiasi lettore.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>Impossibile salvare il firmware in un file temporaneo: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Backup del gioco</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Carica homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Backup del salvataggio</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Carica salvataggio</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Archivia i dati di gioco in modo sicuro sul tuo computer, creando un equivalente digitale della tua collezione. I file di gioco sono compatibili con l&apos;emulatore che preferisci.

Suggerimento: la nostra app esegue un test di integrità dei dati per garantirti una riproduzione fedele del contenuto della cartuccia.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Sovrascrivi i dati di gioco della cartuccia con un altro file. Assicurati prima che il file di gioco che stai scrivendo sia valido provandolo in un emulatore esterno.

Suggerimento: trasferisci il tuo gioco homebrew su una cartuccia e giocalo sull&apos;hardware originale.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Trasferisci una copia dei dati di salvataggio dalla cartuccia al computer. Poi potrai fare un backup del file di salvataggio o modificarlo con un programma esterno.

Suggerimento: trasferisci il salvataggio sul computer, sostituisci la batteria e riportalo sulla cartuccia in sicurezza.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Trasferisci una copia dei dati di salvataggio dal computer alla cartuccia e riprendi il gioco esattamente da dove l&apos;avevi lasciato.

Suggerimento: usa programmi esterni per attivare eventi di gioco o personalizzare il gameplay.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Firmware aggiornato</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>Il firmware del dispositivo è stato aggiornato correttamente.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Aggiornamento del firmware non riuscito</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>Non è stato possibile completare l&apos;aggiornamento del firmware. Riprova.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>L’immagine del firmware non corrispondeva al suo digest, quindi sul lettore non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>Impossibile decifrare l’immagine del firmware, quindi sul lettore non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>Il manifesto degli aggiornamenti non contiene firmware per questo lettore e la sua revisione della scheda, quindi sul lettore non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>La revisione della scheda del lettore non è nota, quindi sul lettore non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Backup del salvataggio non riuscito</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>Non è stato possibile salvare una copia del salvataggio nella cartella della cassaforte %1. Il salvataggio in sé non è cambiato; verifica che la cartella sia scrivibile e che ci sia spazio sul disco.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>Gli aggiornamenti del firmware non sono disponibili in questa build.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>Personalizza le impostazioni generali per un’esperienza su misura.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Dati</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Configura come vengono gestiti i trasferimenti nella sezione Dati di Vistrel.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Lingua preferita</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Permette di cambiare la lingua in cui viene mostrato il software Vistrel. Per aggiornare la lingua in tutta l’applicazione è necessario riavviarla.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Salvataggio automatico sulla cartuccia</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>Quando salvi nel gioco, o il gioco modifica il salvataggio internamente, il tuo dispositivo Tessik scrive automaticamente il salvataggio sulla cartuccia. Questa funzione è ancora in sviluppo.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>Contatore FPS</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Mostra i fotogrammi al secondo (FPS) attuali del gioco in corso.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Modalità pixel perfect</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Se attiva, i giochi vengono mostrati con un ridimensionamento intero, in modo che i pixel appaiano a multipli esatti della loro dimensione originale. Così si eliminano gli artefatti grafici e si preserva l’aspetto autentico dei giochi retrò, a scapito di un po’ di spazio sullo schermo.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Attiva log di debug dettagliati (richiede il riavvio)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Se attiva, il software Vistrel produce log più dettagliati per aiutare a diagnosticare i problemi. Questa impostazione è utile per la risoluzione dei problemi e andrebbe disattivata quando non serve.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Attiva riavvolgimento</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Attiva la funzione di riavvolgimento, che ti permette di tornare indietro nel tempo durante il gioco. È utile per correggere errori o esplorare percorsi diversi senza ricominciare da capo.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Attiva avanzamento rapido</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Se attiva, questa funzione permette di accelerare il gioco, così da saltare le parti più lente o muoversi rapidamente tra i menu.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Attiva soft reset</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Attiva il soft reset, che ti permette di reimpostare rapidamente il gioco senza interrompere l’emulazione. È utile per ricominciare velocemente una partita o tornare al menu principale.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Attiva Picture-in-Picture</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Attiva la modalità Picture-in-Picture (PiP), che ti permette di vedere il gioco in una piccola finestra. È utile per fare più cose contemporaneamente.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Attiva stati di salvataggio</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Attiva gli stati di salvataggio, che ti permettono di salvare e caricare i tuoi progressi in qualsiasi momento. È utile per conservare i progressi o riprovare rapidamente le parti difficili.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Mostra sempre i controlli</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Se attiva, la barra dei controlli dell’emulazione resta sempre visibile durante il gioco. Se disattivata, i controlli si nascondono automaticamente dopo alcuni secondi di inattività.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>Ripeti il tour dell’app</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Se attiva, il tour dell’app verrà mostrato al prossimo avvio dell’applicazione. Al termine del tour, questa impostazione verrà disattivata automaticamente.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Ridimensionamento foto</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Ridimensiona le foto salvate della GB Camera alla dimensione indicata.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>Dati RTC nel file di salvataggio</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Se attiva e supportata dal gioco, Vistrel aggiunge i dati dell’orologio in tempo reale (RTC) al file di salvataggio. In questo modo gli eventi legati al tempo vengono conservati con precisione. Tieni presente che il file diventa più grande e potrebbe non essere compatibile con altri software.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Verifica il salvataggio dopo la scrittura</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Attivando questa impostazione, Vistrel controlla che il file di salvataggio non sia danneggiato dopo essere stato scritto sulla cartuccia. Così hai la certezza che i tuoi progressi siano stati memorizzati in modo sicuro.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Verifica che il salvataggio sia letto correttamente</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Quando questa impostazione è attiva, Vistrel legge più volte il file di salvataggio dalla cartuccia ed esamina eventuali discrepanze per evitare la corruzione dei dati.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Verifica l’integrità dei file homebrew</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Questa impostazione permette a Vistrel di confermare l’integrità di un gioco homebrew dopo averlo trasferito sulla cartuccia, per assicurarsi che nulla comprometta il tuo lavoro.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disattivo</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Apri cartella dei log</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Hardware grafico non supportato</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>Il tuo hardware grafico non soddisfa i requisiti minimi.

Questa applicazione richiede OpenGL 3.2 o superiore (oppure OpenGL ES 2.0+).
Assicurati che i driver grafici siano aggiornati.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>Aggiornamento dell&apos;app disponibile</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>È disponibile una nuova versione di Vistrel.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Aggiornamento del dispositivo disponibile</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>È disponibile un aggiornamento del firmware per il tuo dispositivo Tessik.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Salvataggio non scritto</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>Non è stato possibile scrivere il salvataggio del gioco sulla cartuccia, quindi il salvataggio sulla cartuccia non è cambiato. Il salvataggio del gioco è conservato nella cassaforte: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>Non è stato possibile scrivere per intero il salvataggio del gioco sulla cartuccia, quindi la cartuccia ora potrebbe contenere un salvataggio scritto a metà. Il salvataggio del gioco è conservato nella cassaforte: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Hub principale</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Scegli se giocare, trasferire dati o consultare altre informazioni.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Scheda Gioca</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Scopri di più sul tuo gioco o fai una sessione di gioco nell’emulatore integrato.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Avvia una sessione di gioco</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Avvia l’emulatore integrato per un’esperienza autentica e fedele.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Impostazioni di Vistrel</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Configura i parametri per rendere l’app davvero tua.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Cassaforte dei salvataggi</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Accedi ai salvataggi creati automaticamente nella &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Cassaforte dei salvataggi&lt;/a&gt; e gestiscili.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Selettore dispositivo</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Scegli tra più dispositivi Tessik collegati allo stesso computer.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Rilevamento contraffazioni</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>La tua cartuccia è stata analizzata alla ricerca dei segni di contraffazione più comuni.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Scheda Dati</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Esegui il backup, trasferisci e gestisci i dati di gioco e di salvataggio, ufficiali o homebrew.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Backup del salvataggio</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Crea copie digitali dei tuoi dati di salvataggio.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Avvia il backup</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Inizia ad archiviare i dati di salvataggio.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>Il gioco non risponde più</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>Il gioco non risponde più ed è stato fermato. Il salvataggio sulla cartuccia e le copie nel caveau restano come erano. Chiudi Vistrel e riaprilo per giocare.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Non è stato possibile scrivere il salvataggio del gioco sulla cartuccia, quindi il salvataggio sulla cartuccia non è cambiato. Inoltre non è stato possibile confermarne una copia nella cassaforte: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Non è stato possibile scrivere per intero il salvataggio del gioco sulla cartuccia, quindi la cartuccia ora potrebbe contenere un salvataggio scritto a metà. Inoltre non è stato possibile confermarne una copia nella cassaforte: %1</translation>
    </message>
</context>
</TS>
