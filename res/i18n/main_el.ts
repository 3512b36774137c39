<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomCheatCodesWidget</name>
    <message>
        <source>Custom Cheats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation type="unfinished">Η φόρτωση απέτυχε</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation type="unfinished"></translation>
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
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>Backup Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DATA</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NavbarDeviceStatus</name>
    <message>
        <source>Nightly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NavbarLogoDropdown</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>Το παιχνίδι σταμάτησε να αποκρίνεται</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>Το παιχνίδι σταμάτησε να αποκρίνεται και διακόπηκε. Η αποθήκευση στην κασέτα και τα αντίγραφα στο θησαυροφυλάκιο διατηρούνται ως είχαν. Κλείστε το Vistrel και ανοίξτε το ξανά για να παίξετε.</translation>
    </message>
</context>
</TS>
