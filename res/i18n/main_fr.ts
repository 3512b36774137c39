<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Mentions de droits d&apos;auteur</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Contrat de licence du logiciel</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel et Tessik sont des marques de Corvane.&lt;br&gt;Tous droits réservés.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Licence du logiciel</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Micrologiciel</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Bienvenue dans la visite de Vistrel !</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Découvrons quelques-unes des principales fonctionnalités de l’application.

P.S. Si vous passez la visite maintenant, elle ne vous sera plus proposée.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Passer la visite</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Terminer la visite</translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation>bêta</translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation>Titre inconnu</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>La description de cette cartouche ne peut pas être affichée, car elle ne figure pas dans notre base de données. Utilisez le lien ci-dessous pour ouvrir un ticket et nous ajouterons les informations du jeu à la base. N’hésitez pas à nous contacter même s’il s’agit d’un jeu homebrew que vous avez créé et que vous souhaitez voir votre illustration ici.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Envoyer les informations de la cartouche</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>Non commercialisé</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Développeur inconnu</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Cartouche officielle</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Cartouche non officielle</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Cartouche non reconnue</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Cartouche en lecture seule</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Cartouche réinscriptible</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Astuce : découvrez comment utiliser votre GB Camera comme webcam</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>avec ce tutoriel</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Vérifiez que votre cartouche est bien insérée et que ses contacts sont propres.
Ne retirez pas la cartouche pendant qu’une opération est en cours.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Veuillez insérer une cartouche</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>Codes de triche</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>Activez des codes prédéfinis ou utilisez des codes trouvés sur Internet pour transformer votre façon de jouer, des capacités et mécaniques aux effets sonores. Désactivez la sauvegarde automatique pour que la sauvegarde de votre cartouche ne soit pas écrasée pendant que des codes sont actifs.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>En savoir plus</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Cœurs (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Charger un cœur personnalisé</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>Le fichier du cœur n’a pas pu être copié dans le dossier des cœurs personnalisés.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>Échec du téléchargement du cœur</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>Impossible d’ouvrir le fichier en écriture</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>Impossible d’ouvrir le fichier zip</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>Aucune bibliothèque de cœur dans l’archive</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Erreur de téléchargement</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Fonctionnalités prises en charge</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Sauvegarde automatique sur la cartouche</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Paramètres de l’émulateur</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Codes de triche</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Prise en charge des succès</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shaders</translation>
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
        <translation>Il n’y a pas de cœur intégré pour ce lecteur.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>Le fichier %1 gêne l’installation du cœur intégré et n’a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>Le cœur intégré n’a pas pu être écrit dans %1. Vérifiez que le dossier est accessible en écriture et que le disque n’est pas plein.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>Le cœur intégré %1 n’a pas pu être lu.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Pris en charge officiellement</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Cœur alternatif</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Sélectionner un cœur</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Vous pouvez changer le cœur d’émulation de votre appareil Tessik. Téléchargez un cœur en ligne ou fournissez le vôtre, mais n’oubliez pas : seuls certains cœurs sont entièrement pris en charge par Corvane et garantissent une compatibilité complète des fonctionnalités.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Cœur personnalisé</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>Votre propre cœur</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Systèmes pris en charge</translation>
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
        <translation>Codes personnalisés</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Ajoutez vos propres codes...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>Les codes personnalisés nécessitent un jeu de la base de données.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Description...</translation>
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
        <translation>Flux de données :</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> par défaut</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Zone morte du joystick</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radiale</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Mise à l’échelle</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Échec du chargement</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>Échec de la vérification d&apos;intégrité de la sauvegarde !</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>Les données de sauvegarde diffèrent d&apos;une lecture à l&apos;autre. Nettoyez les contacts de la cartouche et réessayez.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Échec de l&apos;écriture de l&apos;horloge</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>La sauvegarde a été écrite, mais l&apos;horloge de la cartouche n&apos;a pas pu être réglée. Nettoyez les contacts de la cartouche et écrivez de nouveau la sauvegarde.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>Échec de la vérification d&apos;intégrité du jeu !</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel a constaté un écart entre les données de jeu attendues et celles sauvegardées. Nettoyez les contacts de la cartouche et réessayez pour obtenir des données exactes.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>Échec de la vérification d&apos;intégrité de la sauvegarde !</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>La sauvegarde écrite sur la cartouche ne correspond pas aux données relues. Nettoyez les contacts de la cartouche et réessayez.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>Connexion de la cartouche instable !</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel a détecté un mauvais contact. Nettoyez les contacts de la cartouche, réinsérez-la correctement et réessayez.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>Échec de la commande d&apos;envoi du homebrew !</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>Une erreur s&apos;est produite au lancement de l&apos;envoi du homebrew. Redémarrez l&apos;application et reconnectez l&apos;appareil Tessik. Si le problème persiste, contactez notre équipe d&apos;assistance.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>Fichier vide fourni !</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Vistrel indique que le jeu homebrew que vous essayez d&apos;envoyer fait 0 octet. Vérifiez que les données à envoyer sont correctes.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>Le port du lecteur est utilisé par un autre programme</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Appareil déconnecté</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Écriture de la sauvegarde interrompue</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>Le lecteur a cessé de répondre ou a été débranché pendant l’écriture de la sauvegarde du jeu sur la cartouche ; la cartouche peut maintenant contenir une sauvegarde à moitié écrite. La sauvegarde la plus récente est conservée dans le coffre : %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Éteinte</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulsation</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>Stroboscope</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Échec de l&apos;effacement de la cartouche homebrew !</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel n&apos;a pas pu effacer le contenu de la cartouche homebrew. Nettoyez les contacts de la cartouche et réessayez. Si le problème persiste, contactez notre équipe d&apos;assistance.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>Échec de la vérification d&apos;intégrité de la cartouche homebrew !</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>La cartouche a bien été effacée, mais les données écrites ne correspondent pas aux données relues. Cela peut arriver avec certaines cartouches homebrew. Vérifiez que le jeu fonctionne, sur une console d&apos;origine ou dans Vistrel.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>Échec de la vérification des données de jeu écrites</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>Les données lues ne correspondent pas aux données écrites.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Échec de l&apos;effacement de la cartouche homebrew !</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel n&apos;a pas pu effacer le contenu de la cartouche homebrew. Nettoyez les contacts de la cartouche et réessayez. Si le problème persiste, contactez notre équipe d&apos;assistance.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Échec de l&apos;écriture de la sauvegarde</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>Impossible d&apos;envoyer la commande d&apos;écriture de la sauvegarde à l&apos;appareil.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>Effets de la LED</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Choisissez l’une des options ci-dessous pour définir l’état du voyant LED de votre appareil. Sélectionnez « Fixe » pour garder le voyant allumé ou « Éteinte » pour l’éteindre. Pulsation et Stroboscope arrivent bientôt.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>Aucun autre lecteur n&apos;est libre. Agrandissez votre collection sur shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Voir plus</translation>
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
        <translation>Votre matériel graphique ne remplit pas la configuration minimale :

%1
Détails OpenGL :
Version : %2
Rendu : %3
Fournisseur : %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>Impossible de charger le jeu ! Le jeu ne peut pas démarrer, vérifiez que la cartouche est propre.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>Impossible de charger la sauvegarde ! Le cœur n&apos;a pas pu charger la sauvegarde.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>La vérification d&apos;intégrité de la ROM a échoué. Voulez-vous poursuivre le chargement ?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>La taille de la sauvegarde ne correspond pas. Voulez-vous poursuivre le chargement ?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>Impossible de charger le jeu ! Le cœur sélectionné ne prend pas en charge le système de cette cartouche. Choisissez un autre cœur dans les paramètres.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Échec de la sauvegarde</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Échec du chargement</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Échec de la suppression</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>État sauvegardé</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Emplacement %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>État chargé</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>État supprimé</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Emplacement %1 : %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  Installer des shaders...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>Entrée &amp; périphériques auxiliaires</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Cœur</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>Configurer la sélection du matériel de base.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Configurer la manette et sa vibration.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Paramètres du cœur</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Multiplicateur de vitesse d’avance rapide (réactiver)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Taille du tampon de retour arrière (Mo)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Granularité du retour arrière</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Vitesse du retour arrière</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>Mode haute fidélité</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Émulation de l’état de la pile RTC</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Vibration de la manette</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Vérifications de sauvegarde en jeu</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>Une vitesse d’avance rapide supérieure à 2x peut provoquer des bugs inattendus en combinaison avec la fonction « Sauvegarde automatique sur la cartouche ». Vous devrez la désactiver puis la réactiver en cliquant sur le bouton d’avance rapide.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>La quantité de mémoire (en Mo) à réserver pour le tampon de retour arrière. Un tampon plus grand permet un historique plus long, mais peut aussi rendre le système instable.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Sauvegarde un état toutes les N images. Des valeurs plus élevées utilisent moins de mémoire, mais rendent le retour arrière moins précis.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Règle la vitesse de lecture de l’animation du retour arrière. Des valeurs plus élevées sont plus rapides.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Active le mode haute fidélité : l’audio et la vidéo tournent à des fréquences proches de celles du matériel d’origine. Cela augmente l’utilisation du processeur ; désactivez-le si vous constatez une fréquence d’images faible.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Lorsque ce paramètre est sur Activé, l’émulateur de l’application reproduit l’état de la pile de votre cartouche (vide/non vide). Laissez l’option sur Désactivé si la pile de votre cartouche est vide mais que vous souhaitez tout de même que le jeu émulé propose des événements liés à l’heure.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Active la vibration pour les jeux qui la prennent en charge ; pour une meilleure compatibilité, veillez à activer aussi Game Boy Player Rumble.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Active des contrôles d’intégrité des données de sauvegarde en jeu. Cette fonctionnalité est encore en bêta et peut ne pas fonctionner avec tous les jeux.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>Chaque image (le plus fluide)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>Toutes les 6 images (le moins précis)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>Toutes les %1 images</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>Attention ! Ne débranchez pas votre appareil.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>Veuillez NE PAS débrancher ni éteindre votre appareil pendant la mise à jour. Le voyant s’éteint pendant la mise à jour. Une interruption rendrait votre appareil inutilisable et annulerait la garantie. En acceptant ce message, vous confirmez avoir compris ces instructions.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>Mise à jour...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Cela peut prendre jusqu’à une minute,
ne débranchez pas l’appareil.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Ça ne marche pas ?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Astuce : la poussière sur les contacts de la cartouche empêche souvent la lecture. Nettoyez-les délicatement et réinsérez la cartouche.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>Comment nettoyer les contacts</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pause/Reprendre</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avance rapide</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>La souris utilise des assignations préconfigurées. Déplacez la souris et utilisez les clics gauche et droit pour tester les commandes. Si rien ne réagit, vérifiez que le jeu prend en charge la souris.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>Le pistolet optique utilise des assignations de souris préconfigurées. Viser : déplacer la souris. Gâchette : clic gauche. Curseur : clic droit. Pause : clic du milieu. Turbo : clic gauche + droit. Si rien ne réagit, vérifiez que le jeu prend en charge le pistolet optique.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Le logiciel Vistrel fournit des assignations préconfigurées pour la plupart des manettes. Appuyez sur les boutons de votre manette ou sur les touches de votre clavier pour les tester.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Besoin d’aide ?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Annuler la réassignation</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Réassigner les touches</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Connectez-vous&lt;/a&gt; avec votre compte %1.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Connexion à %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>Vous n’avez pas de compte %1 ?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Inscrivez-vous&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Nom d’utilisateur ou mot de passe incorrect. Vérifiez vos identifiants et réessayez.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Échec de l’authentification auprès de Discord. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>Discord n’est pas disponible dans cette version de Vistrel.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Échec de l’authentification</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Mode hardcore (redémarrage de l’émulateur requis)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Mode encore (redémarrage de l’émulateur requis)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Afficher les notifications des classements</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Afficher le suivi des classements</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Afficher l’indicateur de progression</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Afficher les indicateurs de défi</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Désactive les codes de triche, le retour arrière, les sauvegardes d’état et le ralenti. Les succès obtenus en mode hardcore portent une marque distinctive, pour que vous puissiez montrer aux autres ce que vous avez accompli sans les fonctions d’assistance de l’émulateur.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Réactive les succès déjà obtenus pour que vous puissiez les revivre. Remarque : les points ne sont pas attribués une seconde fois.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Affiche les notifications liées aux classements dans la zone de notification.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Affiche le suivi des classements dans la zone de notification.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Affiche un indicateur de progression dans la zone de notification lorsqu’un succès est suivi.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Affiche des indicateurs de défi dans la zone de notification lorsque vous tentez d’obtenir des succès.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Intégrations</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Faites entrer votre expérience Vistrel dans une nouvelle dimension ! La liste des intégrations qui vous permettent de personnaliser et d’enrichir vos sessions de jeu ne cesse de s’allonger. Découvrez les options disponibles ci-dessous et essayez-en une (ou toutes).</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Associez Vistrel à votre compte RA et commencez à obtenir des succès dans vos jeux classiques préférés.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Associez Vistrel à votre compte Discord et montrez à vos amis à quel jeu vous jouez exactement !</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Échec du contrôle d’intégrité !</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>Nous n’avons pas pu confirmer l’intégrité de cette cartouche. Voulez-vous tout de même continuer ? Le jeu risque de ne pas fonctionner ou de ne pas sauvegarder correctement.

Vous pouvez nettoyer la cartouche puis la réinsérer dans l’appareil.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Permission refusée. Impossible d’ouvrir l’appareil.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Veuillez configurer votre système Linux pour autoriser l’accès aux ports série sans privilèges.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Suivez ce</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>tutoriel</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>pour configurer votre appareil Tessik.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Échec du contrôle d’intégrité !</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Votre appareil Tessik n’a pas réussi à lire correctement votre cartouche. Vérifiez que la cartouche est propre et réessayez.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>La sauvegarde n’a pas été écrite sur la cartouche ; sa sauvegarde précédente est dans le coffre</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Sauvegarde terminée</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>Fichier créé : %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Échec de la sauvegarde</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>Impossible de lire les données du jeu depuis la cartouche.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Écriture terminée</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Jeu écrit : %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Échec de l’écriture</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>Impossible d’écrire les données du jeu sur la cartouche.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Sauvegarde de la partie terminée</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Échec de la sauvegarde de la partie</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>Impossible de lire la sauvegarde depuis la cartouche.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Sauvegarde restaurée</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Sauvegarde écrite : %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Échec de la restauration de la sauvegarde</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>Impossible d’écrire la sauvegarde sur la cartouche.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Titre inconnu</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[aucune somme de contrôle disponible]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Somme de contrôle des données du jeu</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Lecteur occupé</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>Le lecteur est occupé par une autre opération. Réessayez lorsqu’elle sera terminée.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>START</source>
        <translation>DÉMARRER</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>Les données ont été lues sur la cartouche, mais le fichier « %1 » n’a pas pu être écrit : %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>Fichier SAV (*.sav);;Fichier SRAM (*.srm);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Fichier Game Boy Advance (*.gba);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>Sauvegarde Super Nintendo (*.srm);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>Fichier Super Nintendo (*.sfc);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Sauvegarde Game Boy (*.sav);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Fichier Game Boy/Game Boy Color (*.gb *.gbc);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Fichier Game Boy (*.gb);;Fichier Game Boy Color (*.gbc);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>Sauvegarde générique (*.sav);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Archive binaire (*.bin);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ARRÊTER</translation>
    </message>
    <message>
        <source>START</source>
        <translation>DÉMARRER</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Fichiers chiffrés Corvane (*%1);;Sauvegarde générique (*.sav);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Données du jeu</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Le fichier n’a pas pu être lu</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Le fichier « %1 » n’a pas pu être ouvert : %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>Le fichier est trop volumineux</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>Le fichier sélectionné fait %0, plus que ne peut contenir aucune cartouche de ce lecteur (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>Attention, le fichier sélectionné est trop volumineux !</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>Le fichier sélectionné fait %0, alors que la mémoire de la cartouche est de %1. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>La sauvegarde n’a pas pu être déchiffrée</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Ce fichier a été écrit par un autre lecteur ou il est endommagé. La sauvegarde de la cartouche n’a pas été modifiée.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Le fichier est vide</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>Le fichier « %1 » est vide. Rien n’a été écrit sur la cartouche.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>Le fichier de sauvegarde est trop petit</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>Le fichier sélectionné fait %0, alors que la mémoire de sauvegarde de la cartouche fait %1. Rien n’a été écrit sur la cartouche.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>la cartouche n’a renvoyé aucune donnée</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>seuls %1 sur %2 ont été enregistrés</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>Plusieurs instances détectées !</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Une autre instance du logiciel semble déjà tourner sur cet ordinateur. Fermeture de cette instance.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>Appuyez sur Échap pour quitter l&apos;émulation</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>Chargement du jeu...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>Écriture du jeu...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>Chargement de la sauvegarde...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>Écriture de la sauvegarde...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>Préparation de la cartouche...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Préparation...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>Préparation de la cartouche... (cela peut prendre un moment)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>Finalisation...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>Appuyez sur Tab pour quitter le mode de capture de la souris</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>JOUER</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DONNÉES</translation>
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
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Envoyer un commentaire</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Signaler un bug</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Coffre</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>Aucune notification</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>À l&apos;instant</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>il y a %1 min</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>il y a %1 h</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>il y a %1 j</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Sauvegarder le jeu</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Téléverser un homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Sauvegarder la sauvegarde</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Téléverser une sauvegarde</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galerie photo</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>%1 photos trouvées sur votre Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>1 photo trouvée sur votre Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>Aucune photo trouvée sur votre Game Boy Camera.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Choisir le dossier où enregistrer les photos</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Photos non enregistrées</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>Ces photos n’ont pas pu être enregistrées dans %1 : %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Attention, suppression définitive</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Toutes les photos de votre Game Boy Camera seront définitivement supprimées. Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Transférez vos photos de votre Game Boy Camera vers votre PC en deux clics. Les images sont enregistrées au format PNG de 128x112 pixels. Vous pouvez les agrandir avec la fonction de mise à l’échelle.

Pour supprimer facilement toutes les photos de votre caméra sans les effacer une à une dans le logiciel de la caméra, utilisez le bouton ci-dessous.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>SUPPRIMER</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galerie de photos</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Grille de données :</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Vous êtes sur le point de quitter.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Voulez-vous vraiment quitter ?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Manquable</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Condition de victoire</translation>
    </message>
    <message>
        <source>points</source>
        <translation>points</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>%1% des joueurs ont obtenu ce succès</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Vous avez obtenu %1 succès sur %2 et %3 points sur %4.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Non pris en charge</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Défis actifs</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Verrouillés</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Déverrouillés</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Vous avez obtenu %1 succès sur %2 et %3 points sur %4.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
Le mode hardcore est actif : les codes de triche, le retour arrière, les sauvegardes d’état et le ralenti sont désactivés.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Vous avez obtenu les %1 succès et remporté %2 points.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Tentative de classement commencée : %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Tentative de classement échouée : %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Tentative de classement envoyée : %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>Envoyé : %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>Le cœur %1 a planté ou a cessé de répondre pendant son démarrage.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>Le cœur %1 n’est pas un fichier.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>Le cœur %1 n’a pas pu être chargé : %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>Le cœur intégré n’a pas pu être chargé : %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>Aucun cœur n’est choisi pour ce lecteur.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>Le cœur intégré est utilisé à la place.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Taille de sauvegarde différente</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>Le cœur d’émulation signale une taille de sauvegarde différente de celle détectée sur la cartouche.

Une copie de la sauvegarde d’origine de la cartouche est placée dans le coffre, mais continuer peut produire des sauvegardes inutilisables.

Voulez-vous continuer ?
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>Emplacement %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vide</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Sauvegarder l&apos;état</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Charger l&apos;état</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Supprimer l&apos;état</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>Impossible de créer le dossier des états</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>Impossible d&apos;enregistrer l&apos;état</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>Aucun état dans l&apos;emplacement %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>Impossible de charger l&apos;état</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>Impossible de supprimer l&apos;état</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Numéro d&apos;emplacement non valide</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>Aucun jeu chargé</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>Espace insuffisant pour sauvegarder l’état</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>L’état est endommagé (sa taille est incorrecte) et n’a pas été chargé</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>Parfait, vivement recommandé !</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>Génial, à jouer absolument !</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Excellent, à rejouer plus d’une fois.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>À savourer d’une traite.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Bon, mérite d’être essayé.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Amusant, mais pourrait être mieux.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>Pas notre favori n° 1.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Recherche de votre appareil Tessik.
Vérifiez qu’il est bien branché.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Ça ne marche pas ?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>Codes de triche</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>Impossible de charger le cœur. Veuillez charger un cœur valide.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Échec du chargement du cœur</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Cœur intégré utilisé</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Sélection du cœur</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Émulateur</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Intégrations</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Réassigner les touches</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>DÉMARRER</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ARRÊTER</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Ouvrir le coffre de ce jeu. Le coffre contient les sauvegardes automatiques créées pendant la partie.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>J’accepte</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Erreur : impossible de charger les conditions d’utilisation.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Conditions d’utilisation</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Vous êtes sur le point de quitter.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>Voulez-vous écrire la sauvegarde actuelle sur votre cartouche ?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>L’adresse du micrologiciel n’est pas une adresse sécurisée (https).</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>Le micrologiciel n’a pas pu être téléchargé : %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>L’image du micrologiciel est plus volumineuse que le micrologiciel de n’importe quel lecteur.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>Le micrologiciel n’a pas pu être enregistré dans un fichier temporaire : %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Sauvegarder le jeu</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Téléverser un homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Sauvegarder la partie</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Téléverser la sauvegarde</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Archivez les données de vos jeux en toute sécurité sur votre ordinateur et créez un équivalent numérique de votre collection. Les fichiers de jeu sont compatibles avec l’émulateur de votre choix.

Astuce : notre application effectue un test d’intégrité des données pour vous garantir une copie fidèle du contenu de la cartouche.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Remplacez les données du jeu de votre cartouche par un autre fichier. Vérifiez d’abord que le fichier est valide en le testant dans un émulateur externe.

Astuce : transférez votre jeu homebrew sur une cartouche et jouez-y sur le matériel d’origine.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Copiez votre sauvegarde de la cartouche vers votre ordinateur. Vous pourrez ensuite la conserver ou la modifier avec un programme externe.

Astuce : transférez votre sauvegarde sur l’ordinateur, remplacez la pile, puis renvoyez-la sur la cartouche en toute sécurité.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Copiez votre sauvegarde de l’ordinateur vers la cartouche et reprenez la partie là où vous l’aviez laissée.

Astuce : utilisez des programmes externes pour déclencher des événements dans le jeu ou personnaliser la partie.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Micrologiciel mis à jour</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>Le micrologiciel de votre appareil a bien été mis à jour.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Échec de la mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>La mise à jour du micrologiciel n’a pas pu aboutir. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>L’image du micrologiciel ne correspondait pas à son empreinte : rien n’a été écrit sur le lecteur.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>L’image du micrologiciel n’a pas pu être déchiffrée : rien n’a été écrit sur le lecteur.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>Le manifeste de mise à jour ne contient aucun micrologiciel pour ce lecteur et sa révision de carte : rien n’a été écrit sur le lecteur.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>La révision de carte du lecteur est inconnue : rien n’a été écrit sur le lecteur.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Échec de la sauvegarde de secours</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>Une copie de la sauvegarde n’a pas pu être enregistrée dans le dossier du coffre %1. La sauvegarde elle-même est inchangée ; vérifiez que le dossier est accessible en écriture et que le disque a de la place.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>Les mises à jour du micrologiciel ne sont pas disponibles dans cette version.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>Personnalisez les paramètres généraux pour une expérience sur mesure.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Configurez le traitement des transferts dans la section Données de Vistrel.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Langue préférée</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Permet de changer la langue d’affichage du logiciel Vistrel. Un redémarrage de l’application est nécessaire pour appliquer la langue dans toute l’application.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Sauvegarde automatique sur la cartouche</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>Dès que vous sauvegardez en jeu, ou que le jeu modifie la sauvegarde en interne, votre appareil Tessik écrit automatiquement la sauvegarde sur la cartouche. Cette fonction est encore en développement.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>Compteur d’IPS</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Affiche le nombre actuel d’images par seconde (IPS) du jeu en cours.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Mode pixel parfait</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Lorsqu’il est activé, les jeux sont affichés avec une mise à l’échelle entière, de sorte que les pixels apparaissent à des multiples exacts de leur taille d’origine. Cela élimine les défauts graphiques et préserve l’aspect authentique des jeux rétro, au prix d’un peu d’espace à l’écran.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Activer les journaux de débogage détaillés (redémarrage requis)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Lorsqu’il est activé, le logiciel Vistrel produit des journaux plus détaillés pour aider à diagnostiquer les problèmes. Ce paramètre est utile au dépannage et devrait être désactivé lorsqu’il n’est pas nécessaire.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Activer le retour arrière</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Active la fonction de retour arrière, qui permet de remonter le temps pendant la partie. C’est utile pour corriger des erreurs ou explorer d’autres chemins sans tout recommencer.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Activer l’avance rapide</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Lorsqu’elle est activée, cette fonction permet d’accélérer le jeu pour passer plus vite les passages lents ou parcourir rapidement les menus.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Activer la réinitialisation logicielle</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Active la réinitialisation logicielle, qui permet de relancer rapidement le jeu sans arrêter l’émulation. C’est utile pour recommencer une partie ou revenir au menu principal.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Activer l’incrustation d’image</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Active le mode d’incrustation d’image (PiP), qui permet d’afficher le jeu dans une petite fenêtre. C’est pratique pour faire plusieurs choses à la fois.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Activer les sauvegardes d’état</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Active les sauvegardes d’état, qui permettent d’enregistrer et de charger votre progression à tout moment. C’est utile pour préserver votre progression ou retenter rapidement les passages difficiles.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Toujours afficher les commandes</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Lorsqu’il est activé, la barre de commandes de l’émulation reste visible en permanence pendant la partie. Lorsqu’il est désactivé, les commandes se masquent automatiquement après quelques secondes d’inactivité.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>Revoir la visite guidée</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Lorsqu’il est activé, la visite guidée de l’application s’affichera au prochain démarrage. Une fois la visite terminée, ce paramètre sera automatiquement désactivé.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Mise à l’échelle des photos</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Met les photos enregistrées de la GB Camera à la taille indiquée.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>Données RTC dans le fichier de sauvegarde</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Lorsqu’il est activé et que le jeu le prend en charge, Vistrel ajoute les données de l’horloge temps réel (RTC) au fichier de sauvegarde. Les événements liés au temps sont ainsi conservés fidèlement. Notez que cela augmente la taille du fichier et peut le rendre incompatible avec d’autres logiciels.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Vérifier la sauvegarde après l’écriture</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Ce paramètre demande à Vistrel de vérifier que le fichier de sauvegarde n’est pas corrompu après son écriture sur la cartouche. Vous êtes ainsi assuré que votre progression a bien été enregistrée.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Vérifier que la sauvegarde est bien lue</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Lorsque ce paramètre est activé, Vistrel lit plusieurs fois le fichier de sauvegarde depuis la cartouche et examine les éventuelles différences pour éviter toute corruption des données.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Vérifier l’intégrité des fichiers homebrew</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Ce paramètre permet à Vistrel de confirmer l’intégrité d’un jeu homebrew après son transfert sur la cartouche, pour s’assurer que rien ne compromet votre travail.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Ouvrir le dossier des journaux</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Matériel graphique non pris en charge</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>Votre matériel graphique ne répond pas à la configuration minimale.

Cette application nécessite OpenGL 3.2 ou plus récent (ou OpenGL ES 2.0+).
Veuillez vérifier que vos pilotes graphiques sont à jour.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>Mise à jour de l&apos;application disponible</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Une nouvelle version de Vistrel est disponible.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Mise à jour de l&apos;appareil disponible</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Une mise à jour du micrologiciel est disponible pour votre appareil Tessik.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Sauvegarde non écrite</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>La sauvegarde du jeu n’a pas pu être écrite sur la cartouche ; la sauvegarde de la cartouche est inchangée. La sauvegarde du jeu est conservée dans le coffre : %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>La sauvegarde du jeu n’a pas pu être écrite en entier sur la cartouche ; la cartouche peut maintenant contenir une sauvegarde à moitié écrite. La sauvegarde du jeu est conservée dans le coffre : %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Centre principal</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Choisissez entre jouer, transférer des données ou consulter plus d’informations.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Onglet Jouer</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Apprenez-en plus sur votre jeu ou lancez une session de jeu dans l’émulateur intégré.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Lancer une session de jeu</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Lancez l’émulateur intégré pour une expérience authentique et fidèle.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Paramètres de Vistrel</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Réglez les paramètres pour adapter l’application à vos goûts.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Coffre des sauvegardes</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Accédez aux sauvegardes créées automatiquement dans le &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Coffre des sauvegardes&lt;/a&gt; et gérez-les.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Sélecteur d’appareil</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Choisissez parmi plusieurs appareils Tessik connectés au même ordinateur.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Détection des contrefaçons</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>Votre cartouche a été analysée à la recherche des signes de contrefaçon les plus courants.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Onglet Données</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Sauvegardez, transférez et gérez les données de jeu et de sauvegarde, officielles ou homebrew.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Sauvegarder la partie</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Créez des copies numériques de vos données de sauvegarde.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Lancer la sauvegarde</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Commencez l’archivage des données de sauvegarde.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>Le jeu ne répond plus</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>Le jeu ne répond plus et a été arrêté. La sauvegarde de la cartouche et les copies du coffre sont conservées telles quelles. Veuillez fermer Vistrel et le rouvrir pour jouer.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>La sauvegarde du jeu n’a pas pu être écrite sur la cartouche ; la sauvegarde de la cartouche est inchangée. Aucune copie n’a pu non plus être confirmée dans le coffre : %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>La sauvegarde du jeu n’a pas pu être écrite en entier sur la cartouche ; la cartouche peut maintenant contenir une sauvegarde à moitié écrite. Aucune copie n’a pu non plus être confirmée dans le coffre : %1</translation>
    </message>
</context>
</TS>
