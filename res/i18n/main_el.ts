<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Σχετικά</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Σημειώσεις πνευματικών δικαιωμάτων</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Άδεια χρήσης λογισμικού</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Τα Vistrel και Tessik είναι εμπορικά σήματα της Corvane.&lt;br&gt;Με την επιφύλαξη παντός δικαιώματος.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Άδεια λογισμικού</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Υλικολογισμικό</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Σειριακός αριθμός</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Σύστημα</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Καλώς ήρθατε στην περιήγηση του Vistrel!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Ας δούμε μερικές από τις βασικές λειτουργίες της εφαρμογής.

Υ.Γ. Αν παραλείψετε την περιήγηση τώρα, δεν θα σας ζητηθεί ξανά.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Έναρξη</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Παράλειψη περιήγησης</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Τέλος περιήγησης</translation>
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
        <translation>Άγνωστος τίτλος</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>Η περιγραφή αυτής της κασέτας δεν μπορεί να εμφανιστεί επειδή δεν υπάρχει στη βάση δεδομένων μας. Μπορείτε να χρησιμοποιήσετε τον παρακάτω σύνδεσμο για να ανοίξετε ένα αίτημα και θα προσθέσουμε τις πληροφορίες του παιχνιδιού στη βάση δεδομένων. Μη διστάσετε να επικοινωνήσετε μαζί μας ακόμη κι αν πρόκειται για παιχνίδι homebrew που φτιάξατε εσείς, αν θέλετε να εμφανίζονται εδώ τα γραφικά σας.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Υποβολή πληροφοριών κασέτας</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>Δεν κυκλοφόρησε</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Άγνωστος δημιουργός</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Επίσημη κασέτα</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Ανεπίσημη κασέτα</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Μη αναγνωρισμένη κασέτα</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Κασέτα μόνο για ανάγνωση</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Επανεγγράψιμη κασέτα</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Συμβουλή: Μάθετε πώς να χρησιμοποιείτε τη GB Camera ως κάμερα web</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>με αυτόν τον οδηγό</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Βεβαιωθείτε ότι η κασέτα έχει τοποθετηθεί σωστά και ότι οι επαφές της είναι καθαρές.
Μην αφαιρείτε την κασέτα όσο εκτελείται κάποια λειτουργία.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Τοποθετήστε μια κασέτα</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>Κωδικοί cheat</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>Ενεργοποιήστε προκαθορισμένα cheats ή χρησιμοποιήστε cheats από το διαδίκτυο για να αλλάξετε τον τρόπο που παίζετε, από ικανότητες και μηχανισμούς μέχρι ηχητικά εφέ. Βεβαιωθείτε ότι η αυτόματη αποθήκευση είναι απενεργοποιημένη, ώστε η αποθήκευση της κασέτας σας να μην αντικατασταθεί όσο χρησιμοποιείτε cheats.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Παίκτης</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Ενεργός</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ενεργοποίηση</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Αναζήτηση</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Αφαίρεση</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Μάθετε περισσότερα</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Πυρήνες (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Φόρτωση προσαρμοσμένου πυρήνα</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>Δεν ήταν δυνατή η αντιγραφή του αρχείου πυρήνα στον φάκελο προσαρμοσμένων πυρήνων.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>Αποτυχία λήψης πυρήνα</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>Αποτυχία ανοίγματος αρχείου για εγγραφή</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>Αποτυχία ανοίγματος αρχείου zip</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>Δεν υπάρχει βιβλιοθήκη πυρήνα στο αρχείο</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Σφάλμα λήψης</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Υποστηριζόμενες λειτουργίες</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Αυτόματη αποθήκευση στην κασέτα</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Ρυθμίσεις εξομοιωτή</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Cheats</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Υποστήριξη επιτευγμάτων</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shaders</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Δόνηση</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>Δεν υπάρχει ενσωματωμένος πυρήνας για αυτόν τον αναγνώστη.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>Το αρχείο %1 εμποδίζει τον ενσωματωμένο πυρήνα και δεν ήταν δυνατό να αφαιρεθεί.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>Δεν ήταν δυνατή η εγγραφή του ενσωματωμένου πυρήνα στο %1. Ελέγξτε ότι ο φάκελος είναι εγγράψιμος και ότι ο δίσκος δεν είναι γεμάτος.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση του ενσωματωμένου πυρήνα %1.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Με επίσημη υποστήριξη</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Εναλλακτικός πυρήνας</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Επιλογή πυρήνα</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Μπορείτε να αλλάξετε τον πυρήνα εξομοίωσης της συσκευής Tessik σας. Κατεβάστε έναν πυρήνα από το διαδίκτυο ή χρησιμοποιήστε τον δικό σας, αλλά να θυμάστε: μόνο ορισμένοι πυρήνες υποστηρίζονται πλήρως από την Corvane και εξασφαλίζουν πλήρη συμβατότητα λειτουργιών.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Προσαρμοσμένος πυρήνας</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>Ο δικός σας πυρήνας</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Υποστηριζόμενα συστήματα</translation>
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
        <translation>Προσαρμοσμένα cheats</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Προσθέστε τα δικά σας cheats...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>Τα προσαρμοσμένα cheats απαιτούν παιχνίδι από τη βάση δεδομένων παιχνιδιών.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Περιγραφή...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>Κωδικός...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>Ροή δεδομένων:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> Προεπιλογή</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Αναζήτηση...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Νεκρή ζώνη joystick</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Λειτουργία</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Γραμμική</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Ακτινική</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Κλιμακωμένη</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Αποτυχία φόρτωσης</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>Ο έλεγχος ακεραιότητας της αποθήκευσης απέτυχε!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>Τα δεδομένα αποθήκευσης φαίνεται να διαφέρουν μεταξύ των κύκλων ανάγνωσης. Καθαρίστε τις επαφές της κασέτας και δοκιμάστε ξανά.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Αποτυχία εγγραφής ρολογιού</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>Τα δεδομένα αποθήκευσης γράφτηκαν, αλλά το ρολόι της κασέτας δεν ρυθμίστηκε. Καθαρίστε τις επαφές της κασέτας και γράψτε ξανά την αποθήκευση.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>Ο έλεγχος ακεραιότητας των δεδομένων παιχνιδιού απέτυχε!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Το Vistrel εντόπισε διαφορά μεταξύ των αναμενόμενων δεδομένων παιχνιδιού και των δεδομένων του αντιγράφου ασφαλείας. Καθαρίστε τις επαφές της κασέτας και δοκιμάστε ξανά για ακριβές αποτέλεσμα.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>Ο έλεγχος ακεραιότητας των δεδομένων αποθήκευσης απέτυχε!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>Τα δεδομένα αποθήκευσης που γράφτηκαν στην κασέτα δεν ταιριάζουν με αυτά που διαβάστηκαν ξανά. Καθαρίστε τις επαφές της κασέτας και δοκιμάστε ξανά για συνεπή δεδομένα.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>Ασταθής σύνδεση κασέτας!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Το Vistrel εντόπισε πρόβλημα επαφής. Καθαρίστε τις επαφές της κασέτας, τοποθετήστε τη σωστά ξανά και δοκιμάστε πάλι για μεγαλύτερη ακρίβεια.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>Η εντολή μεταφόρτωσης homebrew απέτυχε!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>Παρουσιάστηκε σφάλμα κατά την εκκίνηση της εντολής μεταφόρτωσης homebrew. Επανεκκινήστε την εφαρμογή και συνδέστε ξανά τη συσκευή Tessik. Αν το πρόβλημα παραμένει, επικοινωνήστε με την ομάδα υποστήριξης.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>Δόθηκε κενό αρχείο!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Φαίνεται ότι το Vistrel εντόπισε πως το παιχνίδι homebrew που προσπαθείτε να μεταφορτώσετε έχει μέγεθος 0 byte. Ελέγξτε ότι τα δεδομένα που προσπαθείτε να μεταφορτώσετε είναι σωστά.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>Η θύρα του αναγνώστη χρησιμοποιείται από άλλο πρόγραμμα</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Η συσκευή αποσυνδέθηκε</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Η εγγραφή της αποθήκευσης διακόπηκε</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>Ο αναγνώστης σταμάτησε να απαντά ή αποσυνδέθηκε ενώ η αποθήκευση του παιχνιδιού γραφόταν στην κασέτα, οπότε η κασέτα μπορεί τώρα να περιέχει μισογραμμένη αποθήκευση. Η νεότερη αποθήκευση φυλάσσεται στο θησαυροφυλάκιο: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Σταθερό</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Σβηστό</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Παλμός</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>Στροβοσκόπιο</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Η διαγραφή της κασέτας homebrew απέτυχε!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Το Vistrel δεν μπόρεσε να διαγράψει τα περιεχόμενα της κασέτας homebrew. Καθαρίστε τις επαφές της κασέτας και δοκιμάστε ξανά. Αν το πρόβλημα παραμένει, επικοινωνήστε με την ομάδα υποστήριξης.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>Ο έλεγχος ακεραιότητας δεδομένων της κασέτας homebrew απέτυχε!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>Η κασέτα διαγράφηκε επιτυχώς, αλλά τα δεδομένα που γράφτηκαν δεν ταιριάζουν με αυτά που διαβάστηκαν ξανά. Αυτό μπορεί να συμβεί με ορισμένες κασέτες homebrew. Βεβαιωθείτε ότι το παιχνίδι παίζει, δοκιμάζοντάς το σε αυθεντική κονσόλα ή στην εφαρμογή Vistrel.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>Ο έλεγχος ακεραιότητας των γραμμένων δεδομένων παιχνιδιού απέτυχε</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>Τα δεδομένα που διαβάστηκαν δεν ταιριάζουν με τα δεδομένα που γράφτηκαν.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Η διαγραφή της κασέτας homebrew απέτυχε!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Το Vistrel δεν μπόρεσε να διαγράψει τα περιεχόμενα της κασέτας homebrew. Καθαρίστε τις επαφές της κασέτας και δοκιμάστε ξανά. Αν το πρόβλημα παραμένει, επικοινωνήστε με την ομάδα υποστήριξης.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Αποτυχία εγγραφής αποθήκευσης</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>Δεν ήταν δυνατή η αποστολή της εντολής εγγραφής αποθήκευσης στη συσκευή.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>Εφέ LED</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Επιλέξτε μία από τις παρακάτω επιλογές για να ορίσετε την κατάσταση της λυχνίας LED της συσκευής σας. Επιλέξτε «Σταθερό» για να μένει αναμμένη ή «Σβηστό» για να την απενεργοποιήσετε. Τα «Παλμός» και «Στροβοσκόπιο» έρχονται σύντομα.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>Δεν υπάρχει άλλος ελεύθερος αναγνώστης. Μεγαλώστε τη συλλογή σας στο shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Δείτε περισσότερα</translation>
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
        <translation>Το υλικό γραφικών σας δεν πληροί τις ελάχιστες απαιτήσεις:

%1
Στοιχεία OpenGL:
Έκδοση: %2
Renderer: %3
Κατασκευαστής: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>Αποτυχία φόρτωσης παιχνιδιού! Δεν είναι δυνατή η εκκίνηση του παιχνιδιού· βεβαιωθείτε ότι η κασέτα είναι καθαρή.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>Αποτυχία φόρτωσης δεδομένων αποθήκευσης! Ο πυρήνας δεν μπόρεσε να φορτώσει τα δεδομένα αποθήκευσης.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>Ο έλεγχος ακεραιότητας της ROM απέτυχε. Θέλετε να συνεχιστεί η φόρτωση;</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>Εντοπίστηκε διαφορά στο μέγεθος αποθήκευσης. Θέλετε να συνεχιστεί η φόρτωση;</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>Αποτυχία φόρτωσης παιχνιδιού! Ο επιλεγμένος πυρήνας δεν υποστηρίζει το σύστημα αυτής της κασέτας. Επιλέξτε άλλον πυρήνα στις ρυθμίσεις.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Η αποθήκευση απέτυχε</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Η φόρτωση απέτυχε</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Η διαγραφή απέτυχε</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>Η κατάσταση αποθηκεύτηκε</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Θέση %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>Η κατάσταση φορτώθηκε</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>Η κατάσταση διαγράφηκε</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Θέση %1: %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  Εγκατάσταση shader...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>Σύστημα</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>Είσοδος &amp; βοηθητικές συσκευές</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Πυρήνας</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>Διαμόρφωση της βασικής επιλογής υλικού.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Διαμόρφωση χειριστηρίου και δόνησης χειριστηρίου.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Ρυθμίσεις πυρήνα</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Πολλαπλασιαστής ταχύτητας γρήγορης προώθησης (επανενεργοποίηση)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Μέγεθος προσωρινής μνήμης επαναφοράς πίσω (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Λεπτομέρεια επαναφοράς πίσω</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Ταχύτητα επαναφοράς πίσω</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>Λειτουργία υψηλής πιστότητας</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Εξομοίωση κατάστασης μπαταρίας RTC</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Δόνηση χειριστηρίου</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Έλεγχοι αποθήκευσης μέσα στο παιχνίδι</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>Ταχύτητα γρήγορης προώθησης μεγαλύτερη από 2x μπορεί να προκαλέσει απρόσμενα σφάλματα σε συνδυασμό με τη λειτουργία «Αυτόματη αποθήκευση στην κασέτα». Θα χρειαστεί να την απενεργοποιήσετε και να την ενεργοποιήσετε ξανά πατώντας το κουμπί γρήγορης προώθησης.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>Η ποσότητα μνήμης (σε MB) που δεσμεύεται για την προσωρινή μνήμη επαναφοράς πίσω. Μεγαλύτερη προσωρινή μνήμη επιτρέπει μεγαλύτερο ιστορικό επαναφοράς, αλλά μπορεί επίσης να προκαλέσει αστάθεια στο σύστημα.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Αποθηκεύει μια κατάσταση κάθε N καρέ. Οι υψηλότερες τιμές χρησιμοποιούν λιγότερη μνήμη, αλλά η επαναφορά πίσω γίνεται λιγότερο ακριβής.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Ρυθμίζει την ταχύτητα αναπαραγωγής της κίνησης επαναφοράς πίσω. Οι υψηλότερες τιμές είναι ταχύτερες.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Ενεργοποιεί τη λειτουργία υψηλής πιστότητας, ώστε ο ήχος και η εικόνα να εκτελούνται με ρυθμούς κοντά σε αυτούς του αρχικού υλικού. Αυτό αυξάνει τη χρήση της CPU· απενεργοποιήστε την αν παρατηρήσετε χαμηλό ρυθμό καρέ.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Με αυτή τη ρύθμιση σε Ενεργό, ο εξομοιωτής της εφαρμογής θα ακολουθεί την κατάσταση της μπαταρίας της κασέτας σας (άδεια/όχι άδεια). Αφήστε την επιλογή σε Ανενεργό αν η μπαταρία της κασέτας σας έχει αδειάσει, αλλά θέλετε το εξομοιωμένο παιχνίδι να προσφέρει γεγονότα που βασίζονται στον χρόνο.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Ενεργοποιεί τη δόνηση στα παιχνίδια που την υποστηρίζουν· για καλύτερη συμβατότητα, βεβαιωθείτε ότι έχετε ενεργοποιήσει και το Game Boy Player Rumble.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Ενεργοποιεί ελέγχους ακεραιότητας των δεδομένων αποθήκευσης μέσα στο παιχνίδι. Η λειτουργία είναι ακόμη σε beta και ίσως να μη λειτουργεί με όλα τα παιχνίδια.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>Κάθε 1 καρέ (ομαλότερο)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>Κάθε 6 καρέ (λιγότερο ακριβές)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>Κάθε %1 καρέ</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Ανενεργό</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>Προσοχή! Μην αποσυνδέσετε τη συσκευή σας.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>ΜΗΝ αποσυνδέσετε και ΜΗΝ απενεργοποιήσετε τη συσκευή σας κατά την ενημέρωση. Η λυχνία LED θα σβήσει κατά την ενημέρωση. Μια διακοπή θα καταστήσει τη συσκευή σας άχρηστη και θα ακυρώσει την εγγύηση. Αποδεχόμενοι αυτό το μήνυμα επιβεβαιώνετε ότι κατανοήσατε αυτές τις οδηγίες.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>Ενημέρωση...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Αυτό μπορεί να διαρκέσει έως ένα λεπτό,
μην αποσυνδέσετε τη συσκευή.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Δεν λειτουργεί;</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Συμβουλή: η σκόνη στις επαφές της κασέτας συχνά εμποδίζει την ανάγνωση. Καθαρίστε τις απαλά και τοποθετήστε ξανά την κασέτα.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>Πώς να καθαρίσετε τις επαφές</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Παίξτε</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Παύση/Συνέχεια</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Επανεκκίνηση</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Γρήγορη προώθηση</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Επαναφορά πίσω</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Πλήρης οθόνη</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Κανένα</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>Η είσοδος ποντικιού χρησιμοποιεί προρυθμισμένες αντιστοιχίσεις. Κινήστε το ποντίκι και χρησιμοποιήστε το αριστερό/δεξί κλικ για να δοκιμάσετε τις εισόδους. Αν οι είσοδοι δεν ανταποκρίνονται, βεβαιωθείτε ότι το παιχνίδι υποστηρίζει χειρισμό με ποντίκι.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>Η είσοδος lightgun χρησιμοποιεί προρυθμισμένες αντιστοιχίσεις ποντικιού. Στόχευση: κινήστε το ποντίκι. Σκανδάλη: αριστερό κλικ. Δείκτης: δεξί κλικ. Παύση: μεσαίο κλικ. Turbo: αριστερό + δεξί κλικ. Αν οι είσοδοι δεν ανταποκρίνονται, βεβαιωθείτε ότι το παιχνίδι υποστηρίζει χειρισμό με lightgun.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Το λογισμικό Vistrel περιλαμβάνει προρυθμισμένες αντιστοιχίσεις για τα περισσότερα χειριστήρια. Πατήστε κουμπιά στο χειριστήριο ή στο πληκτρολόγιό σας για να τις δοκιμάσετε.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Χρειάζεστε βοήθεια;</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Χειριστήρια</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Ακύρωση αντιστοίχισης</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Επανάληψη αντιστοίχισης πλήκτρων</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Συνδεθείτε&lt;/a&gt; με τον λογαριασμό σας στο %1.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Σύνδεση στο %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Όνομα χρήστη</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Κωδικός πρόσβασης</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Σύνδεση</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>Δεν έχετε λογαριασμό στο %1;&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Εγγραφείτε&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Μη έγκυρο όνομα χρήστη ή κωδικός πρόσβασης. Ελέγξτε τα στοιχεία σύνδεσής σας και δοκιμάστε ξανά.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Ο έλεγχος ταυτότητας με το Discord απέτυχε. Δοκιμάστε ξανά.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>Το Discord δεν είναι διαθέσιμο σε αυτή την έκδοση του Vistrel.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Αποτυχία ελέγχου ταυτότητας</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Λειτουργία Hardcore (απαιτεί επανεκκίνηση του εξομοιωτή)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Λειτουργία Encore (απαιτεί επανεκκίνηση του εξομοιωτή)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Εμφάνιση ειδοποιήσεων πινάκων κατάταξης</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Εμφάνιση παρακολούθησης πινάκων κατάταξης</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Εμφάνιση ένδειξης προόδου</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Εμφάνιση ενδείξεων προκλήσεων</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Απενεργοποιεί τα cheats, την επαναφορά πίσω, τις καταστάσεις αποθήκευσης και την αργή κίνηση. Τα επιτεύγματα που κερδίζονται σε λειτουργία Hardcore επισημαίνονται ξεχωριστά, ώστε να μπορείτε να δείχνετε στους άλλους τι πετύχατε χωρίς τις βοηθητικές λειτουργίες του εξομοιωτή.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Ενεργοποιεί ξανά επιτεύγματα που έχετε ήδη κερδίσει, ώστε να τα ζήσετε ξανά. Σημείωση: οι πόντοι δεν απονέμονται ξανά.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Εμφανίζει ειδοποιήσεις σχετικές με τους πίνακες κατάταξης στην περιοχή ειδοποιήσεων.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Εμφανίζει την παρακολούθηση πινάκων κατάταξης στην περιοχή ειδοποιήσεων.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Εμφανίζει ένδειξη προόδου στην περιοχή ειδοποιήσεων όταν παρακολουθείται ένα επίτευγμα.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Εμφανίζει ενδείξεις προκλήσεων στην περιοχή ειδοποιήσεων όταν προσπαθείτε να κερδίσετε επιτεύγματα.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Ανενεργό</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Ενσωματώσεις</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Δώστε μια νέα διάσταση στην εμπειρία σας με το Vistrel! Η λίστα με τις ενσωματώσεις που σας επιτρέπουν να προσαρμόζετε και να εμπλουτίζετε τις συνεδρίες παιχνιδιού σας μεγαλώνει συνεχώς. Δείτε παρακάτω τις διαθέσιμες επιλογές και δοκιμάστε όποια θέλετε (ή όλες).</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Συνδέστε το Vistrel με τον λογαριασμό σας στο RA και αρχίστε να κερδίζετε επιτεύγματα στα αγαπημένα σας κλασικά παιχνίδια.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Συνδέστε το Vistrel με τον λογαριασμό σας στο Discord και δείξτε στους φίλους σας ποιο ακριβώς παιχνίδι παίζετε!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Ο έλεγχος ακεραιότητας απέτυχε!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>Δεν ήταν δυνατό να επιβεβαιωθεί η ακεραιότητα αυτής της κασέτας. Θέλετε να συνεχίσετε; Το παιχνίδι ίσως δεν παίζει ή δεν αποθηκεύει σωστά.

Μπορείτε να δοκιμάσετε να καθαρίσετε την κασέτα και να την τοποθετήσετε ξανά στη συσκευή.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Δεν επιτρέπεται η πρόσβαση. Δεν είναι δυνατό το άνοιγμα της συσκευής.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Βεβαιωθείτε ότι έχετε ρυθμίσει το σύστημα Linux ώστε να επιτρέπει πρόσβαση χωρίς αυξημένα δικαιώματα στις σειριακές θύρες.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Ακολουθήστε αυτόν τον</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>οδηγό</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>για να ρυθμίσετε τη συσκευή Tessik.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Ο έλεγχος ακεραιότητας απέτυχε!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Η συσκευή Tessik δεν κατάφερε να διαβάσει σωστά την κασέτα. Βεβαιωθείτε ότι η κασέτα είναι καθαρή και δοκιμάστε ξανά.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>Η αποθήκευση δεν γράφτηκε στην κασέτα· η προηγούμενη αποθήκευσή της βρίσκεται στο θησαυροφυλάκιο</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Το αντίγραφο ασφαλείας ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>Δημιουργήθηκε το αρχείο: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Το αντίγραφο ασφαλείας απέτυχε</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση των δεδομένων παιχνιδιού από την κασέτα.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Η εγγραφή ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Γράφτηκε το παιχνίδι: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Η εγγραφή απέτυχε</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>Δεν ήταν δυνατή η εγγραφή των δεδομένων παιχνιδιού στην κασέτα.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Το αντίγραφο της αποθήκευσης ολοκληρώθηκε</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Το αντίγραφο της αποθήκευσης απέτυχε</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση των δεδομένων αποθήκευσης από την κασέτα.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Η αποθήκευση επαναφέρθηκε</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Γράφτηκε η αποθήκευση: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Η επαναφορά της αποθήκευσης απέτυχε</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>Δεν ήταν δυνατή η εγγραφή των δεδομένων αποθήκευσης στην κασέτα.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Άγνωστος τίτλος</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Τίτλος</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[δεν υπάρχει άθροισμα ελέγχου]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Άθροισμα ελέγχου δεδομένων παιχνιδιού</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Ο αναγνώστης είναι απασχολημένος</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>Ο αναγνώστης εκτελεί άλλη λειτουργία. Δοκιμάστε ξανά όταν ολοκληρωθεί.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Εμφάνιση στον φάκελο</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ΕΝΑΡΞΗ</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>Τα δεδομένα διαβάστηκαν από την κασέτα, αλλά δεν ήταν δυνατή η εγγραφή του αρχείου «%1»: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>Αρχείο SAV (*.sav);;Αρχείο SRAM (*.srm);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Αρχείο Game Boy Advance (*.gba);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>Αρχείο αποθήκευσης Super Nintendo (*.srm);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>Αρχείο Super Nintendo (*.sfc);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Αρχείο αποθήκευσης Game Boy (*.sav);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Αρχείο Game Boy/Game Boy Color (*.gb *.gbc);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Αρχείο Game Boy (*.gb);;Αρχείο Game Boy Color (*.gbc);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>Γενικό αρχείο αποθήκευσης (*.sav);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Δυαδικό αρχείο (*.bin);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ΔΙΑΚΟΠΗ</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ΕΝΑΡΞΗ</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Κρυπτογραφημένα αρχεία Corvane (*%1);;Γενικό αρχείο αποθήκευσης (*.sav);;Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Δεδομένα παιχνιδιού</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Δεν ήταν δυνατή η ανάγνωση του αρχείου</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Δεν ήταν δυνατό το άνοιγμα του αρχείου «%1»: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>Το αρχείο είναι πολύ μεγάλο</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>Το αρχείο που επιλέξατε είναι %0, περισσότερο από όσο χωράει οποιαδήποτε κασέτα αυτού του αναγνώστη (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>Προσοχή, το επιλεγμένο αρχείο είναι πολύ μεγάλο!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>Το αρχείο που επιλέξατε είναι %0, ενώ η μνήμη της συσκευής αναφέρεται ως %1. Θέλετε να συνεχίσετε;</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>Δεν ήταν δυνατή η αποκρυπτογράφηση του αρχείου αποθήκευσης</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Αυτό το αρχείο γράφτηκε από άλλον αναγνώστη ή είναι κατεστραμμένο. Η αποθήκευση στην κασέτα δεν άλλαξε.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>Το αρχείο είναι κενό</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>Το αρχείο «%1» είναι κενό. Δεν γράφτηκε τίποτα στην κασέτα.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>Το αρχείο αποθήκευσης είναι πολύ μικρό</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>Το αρχείο που επιλέξατε είναι %0, ενώ η μνήμη αποθήκευσης της κασέτας είναι %1. Δεν γράφτηκε τίποτα στην κασέτα.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>η κασέτα δεν έδωσε δεδομένα</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>αποθηκεύτηκαν μόνο %1 από %2</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>Εντοπίστηκαν πολλές παρουσίες!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Φαίνεται ότι εκτελείται ήδη άλλη παρουσία του λογισμικού σε αυτόν τον υπολογιστή. Αυτή η παρουσία θα κλείσει.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>Πατήστε ESC για έξοδο από την εξομοίωση</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>Φόρτωση παιχνιδιού...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>Εγγραφή παιχνιδιού...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>Φόρτωση αποθήκευσης...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>Εγγραφή αποθήκευσης...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>Προετοιμασία κασέτας...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Προετοιμασία...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>Προετοιμασία κασέτας... (μπορεί να διαρκέσει λίγο)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>Ολοκλήρωση...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>Πατήστε TAB για έξοδο από τη λειτουργία σύλληψης ποντικιού</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>ΠΑΙΞΤΕ</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>ΔΕΔΟΜΕΝΑ</translation>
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
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Τι νέο υπάρχει</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Υποστήριξη</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Αποστολή σχολίων</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Αναφορά σφάλματος</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Θησαυροφυλάκιο</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Σχετικά</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Εκκαθάριση όλων</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>Καμία ειδοποίηση</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Απόρριψη</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Μόλις τώρα</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>πριν από %1 λ.</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>πριν από %1 ώ.</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>πριν από %1 ημ.</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Αντίγραφο παιχνιδιού</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Μεταφόρτωση homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Αντίγραφο αποθήκευσης</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Μεταφόρτωση αποθήκευσης</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Συλλογή φωτογραφιών</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>Βρέθηκαν %1 φωτογραφίες στη Game Boy Camera σας.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>Βρέθηκε 1 φωτογραφία στη Game Boy Camera σας.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>Δεν βρέθηκαν φωτογραφίες στη Game Boy Camera σας.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Επιλέξτε φάκελο για την αποθήκευση των φωτογραφιών</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Οι φωτογραφίες δεν αποθηκεύτηκαν</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>Δεν ήταν δυνατή η εγγραφή αυτών των φωτογραφιών στο %1: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Προσοχή, οριστική διαγραφή</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Έτσι θα διαγραφούν οριστικά όλες οι φωτογραφίες της Game Boy Camera σας. Είστε βέβαιοι;</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Μεταφέρετε τις φωτογραφίες από τη Game Boy Camera στον υπολογιστή σας με δύο μόνο κλικ. Οι εικόνες αποθηκεύονται ως PNG 128x112 pixel. Μπορείτε να τις μεγεθύνετε με τη λειτουργία κλιμάκωσης.

Αν θέλετε να αφαιρέσετε εύκολα όλες τις φωτογραφίες από την κάμερα, χωρίς να τις διαγράφετε μία μία στο λογισμικό της κάμερας, χρησιμοποιήστε το κουμπί διαγραφής παρακάτω.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ΑΠΟΘΗΚΕΥΣΗ</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>ΔΙΑΓΡΑΦΗ</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Συλλογή φωτογραφιών</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Πλέγμα δεδομένων:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Πρόκειται να κάνετε έξοδο.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Είστε βέβαιοι ότι θέλετε να βγείτε;</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Μπορεί να χαθεί</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Πρόοδος</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Συνθήκη νίκης</translation>
    </message>
    <message>
        <source>points</source>
        <translation>πόντοι</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>Το %1% των παικτών έχει αυτό το επίτευγμα</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Έχετε κερδίσει %1 από %2 επιτεύγματα και %3 από %4 πόντους.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Δεν υποστηρίζονται</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Ενεργές προκλήσεις</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Κλειδωμένα</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Ξεκλειδωμένα</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Έχετε κερδίσει %1 από %2 επιτεύγματα και %3 από %4 πόντους.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
Η λειτουργία Hardcore είναι ενεργή: τα cheats, η επαναφορά πίσω, οι καταστάσεις αποθήκευσης και η αργή κίνηση είναι απενεργοποιημένα.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Κερδίσατε και τα %1 επιτεύγματα και συγκεντρώσατε %2 πόντους.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Ξεκίνησε προσπάθεια στον πίνακα κατάταξης: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Η προσπάθεια στον πίνακα κατάταξης απέτυχε: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Η προσπάθεια στον πίνακα κατάταξης υποβλήθηκε: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>Υποβλήθηκε: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>Ο πυρήνας %1 κατέρρευσε ή σταμάτησε να αποκρίνεται κατά την εκκίνησή του.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>Ο πυρήνας %1 δεν είναι αρχείο.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του πυρήνα %1: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>Δεν ήταν δυνατή η φόρτωση του ενσωματωμένου πυρήνα: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>Δεν έχει επιλεγεί πυρήνας για αυτόν τον αναγνώστη.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>Στη θέση του χρησιμοποιείται ο ενσωματωμένος πυρήνας.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Διαφορετικό μέγεθος αποθήκευσης</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>Ο πυρήνας του εξομοιωτή αναφέρει μέγεθος αποθήκευσης διαφορετικό από αυτό που εντοπίσαμε στην κασέτα.

Γίνεται αντίγραφο ασφαλείας της αρχικής αποθήκευσης της κασέτας στο θησαυροφυλάκιο, όμως αν συνεχίσετε ενδέχεται να δημιουργηθούν άχρηστες αποθηκεύσεις.

Θέλετε να συνεχίσετε;
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>Θέση %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Κενή</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Αποθήκευση κατάστασης</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Φόρτωση κατάστασης</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Διαγραφή κατάστασης</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>Δεν ήταν δυνατή η δημιουργία του φακέλου καταστάσεων</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>Δεν ήταν δυνατή η σειριοποίηση της κατάστασης</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>Δεν υπάρχει αποθηκευμένη κατάσταση στη θέση %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>Δεν ήταν δυνατή η φόρτωση της κατάστασης</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>Δεν ήταν δυνατή η διαγραφή της κατάστασης</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Μη έγκυρος αριθμός θέσης</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>Δεν έχει φορτωθεί παιχνίδι</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>Δεν υπάρχει αρκετός χώρος για την αποθήκευση της κατάστασης</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>Η αποθηκευμένη κατάσταση είναι κατεστραμμένη (το μέγεθός της είναι λάθος) και δεν φορτώθηκε</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>Τέλειο, το συστήνουμε ανεπιφύλακτα!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>Φανταστικό, πρέπει οπωσδήποτε να το παίξετε!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Εξαιρετικό, αξίζει να το ξαναπαίξετε.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>Απολαμβάνεται καλύτερα αν το τερματίσετε.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Καλό, αξίζει μια δοκιμή.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Διασκεδαστικό, αλλά θα μπορούσε να είναι καλύτερο.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>Δεν είναι το αγαπημένο μας.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>Αναζήτηση...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Αναζήτηση της συσκευής Tessik.
Βεβαιωθείτε ότι είναι συνδεδεμένη.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Δεν λειτουργεί;</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>Γενικά</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>Κωδικοί cheat</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>Αποτυχία φόρτωσης πυρήνα. Φορτώστε έναν έγκυρο πυρήνα.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Αποτυχία φόρτωσης πυρήνα</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Χρησιμοποιείται ο ενσωματωμένος πυρήνας</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Παιχνίδι</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Επιλογή πυρήνα</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Εξομοιωτής</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Συσκευή</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Ενσωματώσεις</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Χειριστήρια</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>Αποθήκευση</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Επαναφορά προεπιλογών</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Επανάληψη αντιστοίχισης πλήκτρων</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>ΕΝΑΡΞΗ</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ΔΙΑΚΟΠΗ</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Ανοίξτε το θησαυροφυλάκιο αυτού του παιχνιδιού. Το θησαυροφυλάκιο περιέχει τις αυτόματες αποθηκεύσεις που δημιουργήθηκαν κατά το παιχνίδι.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Απόρριψη</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>Συμφωνώ</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Σφάλμα: Δεν ήταν δυνατή η φόρτωση των Όρων χρήσης.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Όροι χρήσης</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Πρόκειται να κάνετε έξοδο.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>Θέλετε να αντικαταστήσετε την τρέχουσα αποθήκευση στην κασέτα σας;
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>Η διεύθυνση του υλικολογισμικού δεν είναι ασφαλής διεύθυνση (https).</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>Δεν ήταν δυνατή η λήψη του υλικολογισμικού: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>Η εικόνα του υλικολογισμικού είναι μεγαλύτερη από το υλικολογισμικό οποιουδήποτε αναγνώστη.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>Δεν ήταν δυνατή η αποθήκευση του υλικολογισμικού σε προσωρινό αρχείο: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Αντίγραφο παιχνιδιού</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Μεταφόρτωση homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Αντίγραφο αποθήκευσης</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Μεταφόρτωση αποθήκευσης</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Αρχειοθετήστε με ασφάλεια τα δεδομένα του παιχνιδιού σας στον υπολογιστή, δημιουργώντας ένα ψηφιακό αντίστοιχο της συλλογής σας. Τα αρχεία παιχνιδιών είναι συμβατά με τον εξομοιωτή της επιλογής σας.

Συμβουλή: Η εφαρμογή μας εκτελεί έλεγχο ακεραιότητας δεδομένων ώστε να έχετε ακριβές αντίγραφο του περιεχομένου της κασέτας.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Αντικαταστήστε τα δεδομένα παιχνιδιού της κασέτας σας με άλλο αρχείο. Βεβαιωθείτε πρώτα ότι το αρχείο που γράφετε είναι έγκυρο, δοκιμάζοντάς το σε εξωτερικό εξομοιωτή.

Συμβουλή: Μεταφέρετε το παιχνίδι homebrew σας σε κασέτα και παίξτε το σε αυθεντικό υλικό.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Μεταφέρετε ένα αντίγραφο των δεδομένων αποθήκευσης από την κασέτα στον υπολογιστή σας. Έπειτα μπορείτε να κρατήσετε αντίγραφο ασφαλείας του αρχείου ή να το επεξεργαστείτε με εξωτερικό πρόγραμμα.

Συμβουλή: Μεταφέρετε την αποθήκευση στον υπολογιστή, αλλάξτε την μπαταρία και μεταφέρετέ τη πίσω στην κασέτα με ασφάλεια.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Μεταφέρετε ένα αντίγραφο των δεδομένων αποθήκευσης από τον υπολογιστή στην κασέτα και συνεχίστε το παιχνίδι από εκεί που το αφήσατε.

Συμβουλή: Χρησιμοποιήστε εξωτερικά προγράμματα για να ενεργοποιήσετε γεγονότα στο παιχνίδι ή να προσαρμόσετε το gameplay.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Το υλικολογισμικό ενημερώθηκε</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>Το υλικολογισμικό της συσκευής σας ενημερώθηκε επιτυχώς.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Η ενημέρωση υλικολογισμικού απέτυχε</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>Δεν ήταν δυνατή η ολοκλήρωση της ενημέρωσης υλικολογισμικού. Δοκιμάστε ξανά.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>Η εικόνα του υλικολογισμικού δεν ταίριαζε με τη σύνοψή της, οπότε δεν γράφτηκε τίποτα στον αναγνώστη.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>Δεν ήταν δυνατή η αποκρυπτογράφηση της εικόνας του υλικολογισμικού, οπότε δεν γράφτηκε τίποτα στον αναγνώστη.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>Το δηλωτικό ενημερώσεων δεν περιέχει υλικολογισμικό για αυτόν τον αναγνώστη και την αναθεώρηση της πλακέτας του, οπότε δεν γράφτηκε τίποτα στον αναγνώστη.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>Η αναθεώρηση της πλακέτας του αναγνώστη δεν είναι γνωστή, οπότε δεν γράφτηκε τίποτα στον αναγνώστη.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Το αντίγραφο της αποθήκευσης απέτυχε</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>Δεν ήταν δυνατή η φύλαξη αντιγράφου της αποθήκευσης στον φάκελο του θησαυροφυλακίου %1. Η ίδια η αποθήκευση δεν άλλαξε· ελέγξτε ότι ο φάκελος είναι εγγράψιμος και ότι ο δίσκος έχει χώρο.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>Οι ενημερώσεις υλικολογισμικού δεν είναι διαθέσιμες σε αυτήν την έκδοση.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>Γενικά</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>Προσαρμόστε τις γενικές ρυθμίσεις για μια εμπειρία στα μέτρα σας.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Δεδομένα</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Ορίστε πώς χειρίζονται οι μεταφορές στην ενότητα «Δεδομένα» του Vistrel.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Προτιμώμενη γλώσσα</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Σας επιτρέπει να αλλάξετε τη γλώσσα στην οποία εμφανίζεται το λογισμικό Vistrel. Απαιτείται επανεκκίνηση της εφαρμογής ώστε η γλώσσα να αλλάξει σε ολόκληρη την εφαρμογή.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Αυτόματη αποθήκευση στην κασέτα</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>Μόλις αποθηκεύσετε μέσα στο παιχνίδι ή το παιχνίδι τροποποιήσει εσωτερικά την αποθήκευση, η συσκευή Tessik θα γράψει αυτόματα την αποθήκευση στην κασέτα. Η λειτουργία αυτή βρίσκεται ακόμη υπό ανάπτυξη.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>Μετρητής FPS</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Εμφανίζει τα τρέχοντα καρέ ανά δευτερόλεπτο (FPS) του παιχνιδιού που παίζεται.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Λειτουργία τέλειων εικονοστοιχείων</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Όταν είναι ενεργή, τα παιχνίδια εμφανίζονται με ακέραια κλιμάκωση, ώστε τα εικονοστοιχεία να εμφανίζονται σε ακριβή πολλαπλάσια του αρχικού τους μεγέθους. Έτσι εξαλείφονται τα γραφικά σφάλματα και διατηρείται η αυθεντική εμφάνιση των ρετρό παιχνιδιών, με κόστος λίγο χώρο στην οθόνη.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Ενεργοποίηση αναλυτικών αρχείων καταγραφής εντοπισμού σφαλμάτων (απαιτεί επανεκκίνηση)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Όταν είναι ενεργή, το λογισμικό Vistrel γράφει πιο λεπτομερή αρχεία καταγραφής που βοηθούν στη διάγνωση προβλημάτων. Η ρύθμιση είναι χρήσιμη για την αντιμετώπιση προβλημάτων και καλό είναι να απενεργοποιείται όταν δεν χρειάζεται.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Ενεργοποίηση επαναφοράς πίσω</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Ενεργοποιεί τη λειτουργία επαναφοράς πίσω, που σας επιτρέπει να γυρίσετε πίσω στον χρόνο κατά τη διάρκεια του παιχνιδιού. Είναι χρήσιμη για να διορθώσετε λάθη ή να εξερευνήσετε διαφορετικές διαδρομές χωρίς να ξεκινήσετε από την αρχή.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Ενεργοποίηση γρήγορης προώθησης</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Όταν είναι ενεργή, μπορείτε να επιταχύνετε το παιχνίδι, ώστε να προσπερνάτε πιο αργά τμήματα ή να περιηγείστε γρήγορα στα μενού.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Ενεργοποίηση ήπιας επαναφοράς</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Ενεργοποιεί την ήπια επαναφορά, που σας επιτρέπει να επαναφέρετε γρήγορα το παιχνίδι χωρίς να σταματήσετε την εξομοίωση. Είναι χρήσιμη για να ξεκινήσετε γρήγορα ένα παιχνίδι από την αρχή ή να επιστρέψετε στο κύριο μενού.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Ενεργοποίηση εικόνας σε εικόνα</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Ενεργοποιεί τη λειτουργία εικόνας σε εικόνα (PiP), που σας επιτρέπει να βλέπετε το παιχνίδι σε ένα μικρό παράθυρο. Είναι χρήσιμη όταν κάνετε πολλά πράγματα ταυτόχρονα.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Ενεργοποίηση καταστάσεων αποθήκευσης</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Ενεργοποιεί τις καταστάσεις αποθήκευσης, που σας επιτρέπουν να αποθηκεύετε και να φορτώνετε την πρόοδό σας σε οποιοδήποτε σημείο. Είναι χρήσιμες για να διατηρείτε την πρόοδό σας ή να ξαναδοκιμάζετε γρήγορα δύσκολα σημεία.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Μόνιμη εμφάνιση χειριστηρίων</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Όταν είναι ενεργή, η γραμμή ελέγχου της εξομοίωσης μένει πάντα ορατή κατά το παιχνίδι. Όταν είναι ανενεργή, τα χειριστήρια κρύβονται αυτόματα μετά από λίγα δευτερόλεπτα αδράνειας.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>Επανάληψη ξενάγησης εφαρμογής</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Όταν είναι ενεργή, η ξενάγηση της εφαρμογής θα εμφανιστεί την επόμενη φορά που θα ξεκινήσετε την εφαρμογή. Μόλις ολοκληρωθεί η ξενάγηση, η ρύθμιση απενεργοποιείται αυτόματα.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Κλιμάκωση φωτογραφιών</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Κλιμακώνει τις αποθηκευμένες φωτογραφίες της GB Camera στο καθορισμένο μέγεθος.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>Δεδομένα RTC στο αρχείο αποθήκευσης</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Όταν είναι ενεργή και το παιχνίδι το υποστηρίζει, το Vistrel προσθέτει δεδομένα ρολογιού πραγματικού χρόνου (RTC) στο αρχείο αποθήκευσης. Έτσι διατηρούνται με ακρίβεια τα χρονικά εξαρτώμενα γεγονότα. Σημειώστε ότι αυτό αυξάνει το μέγεθος του αρχείου και ίσως το κάνει μη συμβατό με άλλο λογισμικό.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Έλεγχος αποθήκευσης μετά την εγγραφή</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Με αυτή τη ρύθμιση το Vistrel ελέγχει ότι το αρχείο αποθήκευσης παραμένει ακέραιο αφού γραφτεί στην κασέτα. Έτσι διασφαλίζεται ότι η πρόοδός σας αποθηκεύτηκε με ασφάλεια.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Έλεγχος σωστής ανάγνωσης αποθήκευσης</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Όταν η ρύθμιση είναι ενεργή, το Vistrel διαβάζει το αρχείο αποθήκευσης από την κασέτα πολλές φορές και εξετάζει τυχόν αποκλίσεις ώστε να αποφευχθεί αλλοίωση των δεδομένων.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Έλεγχος ακεραιότητας αρχείων homebrew</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Με αυτή τη ρύθμιση το Vistrel επιβεβαιώνει την ακεραιότητα ενός παιχνιδιού homebrew αφού μεταφερθεί στην κασέτα, ώστε να μην υπάρχουν προβλήματα που επηρεάζουν τη δουλειά σας.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Ανενεργό</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Άνοιγμα φακέλου αρχείων καταγραφής</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Το υλικό γραφικών δεν υποστηρίζεται</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>Το υλικό γραφικών σας δεν πληροί τις ελάχιστες απαιτήσεις.

Η εφαρμογή απαιτεί OpenGL 3.2 ή νεότερο (ή OpenGL ES 2.0+).
Βεβαιωθείτε ότι τα προγράμματα οδήγησης γραφικών είναι ενημερωμένα.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Λήψη</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>Διαθέσιμη ενημέρωση εφαρμογής</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Είναι διαθέσιμη νέα έκδοση του Vistrel.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ενημέρωση</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Διαθέσιμη ενημέρωση συσκευής</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Είναι διαθέσιμη ενημέρωση υλικολογισμικού για τη συσκευή Tessik σας.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Η αποθήκευση δεν γράφτηκε</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>Η αποθήκευση του παιχνιδιού δεν ήταν δυνατό να γραφτεί στην κασέτα, οπότε η αποθήκευση στην κασέτα δεν άλλαξε. Η αποθήκευση του παιχνιδιού φυλάσσεται στο θησαυροφυλάκιο: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>Η αποθήκευση του παιχνιδιού δεν ήταν δυνατό να γραφτεί ολόκληρη στην κασέτα, οπότε η κασέτα μπορεί τώρα να περιέχει μισογραμμένη αποθήκευση. Η αποθήκευση του παιχνιδιού φυλάσσεται στο θησαυροφυλάκιο: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Κεντρικός κόμβος</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Επιλέξτε ανάμεσα στο παιχνίδι, τη μεταφορά δεδομένων ή την πρόσβαση σε περισσότερες πληροφορίες.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Καρτέλα Παιχνιδιού</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Μάθετε περισσότερα για το παιχνίδι σας ή παίξτε μια συνεδρία στον ενσωματωμένο εξομοιωτή.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Έναρξη παιχνιδιού</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Εκκινήστε τον ενσωματωμένο εξομοιωτή για μια αυθεντική, πιστή εμπειρία.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Ρυθμίσεις Vistrel</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Ρυθμίστε τις παραμέτρους για να κάνετε την εφαρμογή δική σας.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Θησαυροφυλάκιο αποθηκεύσεων</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Δείτε και διαχειριστείτε τις αποθηκεύσεις που δημιουργούνται αυτόματα στο &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Θησαυροφυλάκιο αποθηκεύσεων&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Εναλλαγή συσκευής</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Επιλέξτε ανάμεσα σε πολλές συσκευές Tessik που είναι συνδεδεμένες στον ίδιο υπολογιστή.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Ανίχνευση απομιμήσεων</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>Η κασέτα σας ελέγχθηκε για μερικά από τα πιο συνηθισμένα σημάδια απομίμησης.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Καρτέλα Δεδομένων</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Δημιουργήστε αντίγραφα, μεταφέρετε και διαχειριστείτε δεδομένα παιχνιδιών και αποθηκεύσεων, επίσημα ή homebrew.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Αντίγραφο αποθήκευσης</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Δημιουργήστε ψηφιακά αντίγραφα των δεδομένων αποθήκευσής σας.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Έναρξη αντιγράφου ασφαλείας</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Ξεκινήστε την αρχειοθέτηση των δεδομένων αποθήκευσης.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>Το παιχνίδι σταμάτησε να αποκρίνεται</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>Το παιχνίδι σταμάτησε να αποκρίνεται και διακόπηκε. Η αποθήκευση στην κασέτα και τα αντίγραφα στο θησαυροφυλάκιο διατηρούνται ως είχαν. Κλείστε το Vistrel και ανοίξτε το ξανά για να παίξετε.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Η αποθήκευση του παιχνιδιού δεν ήταν δυνατό να γραφτεί στην κασέτα, οπότε η αποθήκευση στην κασέτα δεν άλλαξε. Ούτε στο θησαυροφυλάκιο ήταν δυνατό να επιβεβαιωθεί αντίγραφό της: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Η αποθήκευση του παιχνιδιού δεν ήταν δυνατό να γραφτεί ολόκληρη στην κασέτα, οπότε η κασέτα μπορεί τώρα να περιέχει μισογραμμένη αποθήκευση. Ούτε στο θησαυροφυλάκιο ήταν δυνατό να επιβεβαιωθεί αντίγραφό της: %1</translation>
    </message>
</context>
</TS>
