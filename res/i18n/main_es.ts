<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Avisos de copyright</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Acuerdo de licencia de software</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel y Tessik son marcas comerciales de Corvane.&lt;br&gt;Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Licencia de software</translation>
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
        <translation>Número de serie</translation>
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
        <translation>¡Te damos la bienvenida al recorrido por Vistrel!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Veamos algunas de las funciones principales de la aplicación.

P. D.: Si decides saltarte el recorrido ahora, no se te volverá a ofrecer.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Saltar recorrido</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Terminar recorrido</translation>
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
        <translation>Título desconocido</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>La descripción de este cartucho no se puede mostrar porque no está en nuestra base de datos. Puedes usar el enlace de abajo para abrir una solicitud y añadiremos la información del juego a la base de datos. No dudes en contactarnos aunque sea un juego homebrew que hayas creado tú, si quieres que tus ilustraciones aparezcan aquí.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Enviar información del cartucho</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>No publicado</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Desarrollador desconocido</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Cartucho oficial</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Cartucho no oficial</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Cartucho no reconocido</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Cartucho de solo lectura</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Cartucho regrabable</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Consejo: aprende a usar tu GB Camera como webcam</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>con este tutorial</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Asegúrate de que el cartucho está bien insertado y de que sus contactos están limpios.
No retires el cartucho mientras haya una operación en curso.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Inserta un cartucho</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>Trucos</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>Activa trucos predefinidos o usa trucos de internet para transformar tu forma de jugar, desde habilidades y mecánicas hasta efectos de sonido. Asegúrate de tener el guardado automático desactivado para que la partida de tu cartucho no se sobrescriba mientras usas trucos.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Jugador</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Más información</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Núcleos (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Cargar núcleo personalizado</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>No se ha podido copiar el archivo del núcleo a la carpeta de núcleos personalizados.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>No se ha podido descargar el núcleo</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>No se ha podido abrir el archivo para escribir</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>No se ha podido abrir el archivo zip</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>No hay ninguna biblioteca de núcleo en el archivo</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Error de descarga</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Funciones compatibles</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Guardado automático en el cartucho</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Ajustes del emulador</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Trucos</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Compatibilidad con logros</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shaders</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Vibración</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>No hay ningún núcleo integrado para este lector.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>El archivo %1 impide instalar el núcleo integrado y no se ha podido eliminar.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>No se ha podido escribir el núcleo integrado en %1. Comprueba que se puede escribir en la carpeta y que el disco no está lleno.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>No se ha podido leer el núcleo integrado %1.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Compatible oficialmente</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Núcleo alternativo</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Seleccionar núcleo</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Puedes cambiar el núcleo de emulación de tu dispositivo Tessik. Descarga un núcleo en línea o usa el tuyo propio, pero recuerda: solo algunos núcleos cuentan con soporte completo de Corvane y garantizan la compatibilidad total de las funciones.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Núcleo personalizado</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>Tu propio núcleo</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Sistemas compatibles</translation>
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
        <translation>Trucos personalizados</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Añade tus propios trucos...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>Los trucos personalizados necesitan un juego de la base de datos de juegos.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Descripción...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>Código...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>Flujo de datos:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> Predeterminado</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Buscar...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Zona muerta del joystick</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>Escalada</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Error de carga</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>¡La comprobación de integridad de la partida ha fallado!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>Los datos de guardado parecen ser inconsistentes entre lecturas. Limpia los contactos del cartucho e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Error al escribir el reloj</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>Los datos de guardado se han escrito, pero no se ha podido ajustar el reloj del cartucho. Limpia los contactos del cartucho y vuelve a escribir la partida.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>¡La comprobación de integridad de los datos del juego ha fallado!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel ha detectado una discrepancia entre los datos del juego esperados y los datos copiados. Limpia los contactos del cartucho e inténtalo de nuevo para garantizar la precisión.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>¡La comprobación de integridad de los datos de guardado ha fallado!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>Los datos de guardado escritos en el cartucho no coinciden con los datos leídos. Limpia los contactos del cartucho e inténtalo de nuevo para garantizar la coherencia.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>¡Conexión del cartucho inestable!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel ha detectado un problema de contacto. Limpia los contactos del cartucho, vuelve a insertarlo correctamente e inténtalo de nuevo para obtener una mayor precisión.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>¡Ha fallado el comando de subida de homebrew!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>Se ha producido un error al intentar iniciar el comando de subida de homebrew. Reinicia la aplicación y vuelve a conectar el dispositivo Tessik. Si el problema persiste, contacta con nuestro equipo de soporte.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>¡Se ha proporcionado un archivo vacío!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Parece que Vistrel ha detectado que el juego homebrew que intentas subir tiene 0 bytes. Comprueba que los datos que intentas subir son correctos.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>Otro programa está usando el puerto del lector</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Dispositivo desconectado</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Escritura de la partida interrumpida</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>El lector dejó de responder o se desconectó mientras se escribía la partida del juego en el cartucho, así que el cartucho puede contener ahora una partida escrita a medias. La partida más reciente se conserva en la bóveda: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Fija</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Apagada</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulso</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>Estroboscópica</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>¡Error al borrar el cartucho homebrew!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel no ha podido borrar el contenido del cartucho homebrew. Limpia los contactos del cartucho e inténtalo de nuevo. Si el problema persiste, contacta con nuestro equipo de soporte.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>¡La comprobación de integridad de los datos del cartucho homebrew ha fallado!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>El cartucho se ha borrado correctamente, pero los datos escritos no coinciden con los datos leídos. Esto puede ocurrir con algunos cartuchos homebrew. Comprueba que el juego se puede jugar, ya sea en una consola original o en la aplicación Vistrel.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>La comprobación de integridad de los datos del juego escritos ha fallado</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>Los datos leídos no coinciden con los datos escritos.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>¡Error al borrar el cartucho homebrew!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel no ha podido borrar el contenido del cartucho homebrew. Limpia los contactos del cartucho e inténtalo de nuevo. Si el problema persiste, contacta con nuestro equipo de soporte.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Error al escribir la partida</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>No se ha podido enviar al dispositivo el comando de escritura de la partida.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>Efectos del LED</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Elige una de las opciones siguientes para establecer el estado de la luz LED de tu dispositivo. Selecciona «Fija» para mantener la luz encendida o «Apagada» para apagarla. Pulso y Estroboscópica llegarán pronto.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>No hay ningún otro lector libre. Amplía tu colección en shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Ver más</translation>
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
        <translation>Tu hardware gráfico no cumple los requisitos mínimos:

%1
Detalles de OpenGL:
Versión: %2
Renderizador: %3
Fabricante: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>¡No se ha podido cargar el juego! No se puede iniciar el juego; asegúrate de que el cartucho está limpio.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>¡No se han podido cargar los datos de guardado! El núcleo no ha podido cargar los datos de guardado.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>La comprobación de integridad de la ROM ha fallado. ¿Quieres seguir cargando?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>Se ha detectado un tamaño de guardado distinto. ¿Quieres seguir cargando?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>¡No se ha podido cargar el juego! El núcleo seleccionado no es compatible con el sistema de este cartucho. Elige otro núcleo en los ajustes.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Error al cargar</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Error al eliminar</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>Estado guardado</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Ranura %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>Estado cargado</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>Estado eliminado</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Ranura %1: %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  Instalar shaders...</translation>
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
        <translation>Entrada &amp; dispositivos auxiliares</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Núcleo</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>Configura la selección del hardware base.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Configura el mando y la vibración del mando.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Ajustes del núcleo</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Multiplicador de velocidad de avance rápido (reactivar)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Tamaño del búfer de rebobinado (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Granularidad del rebobinado</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Velocidad de rebobinado</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>Modo de alta fidelidad</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Emulación del estado de la pila RTC</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Vibración del mando</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Verificaciones de guardado en el juego</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>Una velocidad de avance rápido superior a 2x puede causar errores inesperados junto con la función «Guardado automático en el cartucho». Tendrás que desactivarla y volver a activarla haciendo clic en el botón de avance rápido.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>La cantidad de memoria (en MB) que se reserva para el búfer de rebobinado. Un búfer mayor permite un historial de rebobinado más largo, pero también puede causar inestabilidad en el sistema.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Guarda un estado cada N fotogramas. Los valores más altos usan menos memoria, pero el rebobinado es menos preciso.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Controla la velocidad de reproducción de la animación de rebobinado. Los valores más altos son más rápidos.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Activa el modo de alta fidelidad, que hace que el audio y el vídeo funcionen a frecuencias cercanas a las del hardware original. Esto aumenta el uso de la CPU; desactívalo si notas una tasa de fotogramas baja.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Con este ajuste en Activado, el emulador de la aplicación reproducirá el estado de la pila de tu cartucho (agotada/no agotada). Deja la opción en Desactivado si la pila de tu cartucho está agotada pero aun así quieres que el juego emulado ofrezca eventos basados en la hora.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Activa la vibración en los juegos que la admiten; para una mayor compatibilidad, asegúrate de activar también Game Boy Player Rumble.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Activa comprobaciones de integridad de los datos de guardado durante el juego. Esta función aún está en beta y puede que no funcione con todos los juegos.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>Cada fotograma (lo más fluido)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>Cada 6 fotogramas (lo menos preciso)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>Cada %1 fotogramas</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>¡Atención! No desconectes tu dispositivo.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>NO desconectes ni apagues tu dispositivo durante la actualización. El LED se apagará durante la actualización. Una interrupción dejará tu dispositivo inutilizable y anulará la garantía. Al aceptar este mensaje confirmas que has entendido estas instrucciones.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>Actualizando...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Esto puede tardar hasta un minuto,
no desconectes el dispositivo.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>¿No funciona?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Consejo: el polvo en los contactos del cartucho suele impedir la lectura. Límpialos con cuidado y vuelve a insertar el cartucho.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>Cómo limpiar los contactos</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pausar/Reanudar</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avance rápido</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Rebobinar</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Pantalla completa</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>La entrada de ratón usa asignaciones preconfiguradas. Mueve el ratón y usa el clic izquierdo o derecho para probar las entradas. Si no responden, asegúrate de que el juego admite el control con ratón.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>La entrada de pistola de luz usa asignaciones de ratón preconfiguradas. Apuntar: mover el ratón. Gatillo: clic izquierdo. Cursor: clic derecho. Pausa: clic central. Turbo: clic izquierdo + derecho. Si las entradas no responden, asegúrate de que el juego admite pistola de luz.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>El software Vistrel incluye asignaciones preconfiguradas para la mayoría de los mandos. Prueba a pulsar botones del mando o teclas del teclado para comprobarlas.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>¿Necesitas ayuda?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Cancelar reasignación</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Reasignar teclas</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Inicia sesión&lt;/a&gt; con tu cuenta de %1.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Iniciar sesión en %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>¿No tienes una cuenta de %1?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Regístrate&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Nombre de usuario o contraseña no válidos. Comprueba tus credenciales e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>No se ha podido autenticar con Discord. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>Discord no está disponible en esta versión de Vistrel.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Error de autenticación</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Modo hardcore (requiere reiniciar el emulador)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Modo encore (requiere reiniciar el emulador)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Mostrar notificaciones de clasificaciones</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Mostrar seguimiento de clasificaciones</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Mostrar indicador de progreso</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Mostrar indicadores de desafío</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Desactiva los trucos, el rebobinado, los estados guardados y la cámara lenta. Los logros obtenidos en modo hardcore llevan una marca especial para que puedas demostrar a los demás lo que has conseguido sin las funciones de ayuda del emulador.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Reactiva los logros ya obtenidos para que puedas volver a vivirlos. Nota: los puntos no se vuelven a otorgar.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Muestra las notificaciones relacionadas con las clasificaciones en el área de notificaciones.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Muestra el seguimiento de clasificaciones en el área de notificaciones.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Muestra un indicador de progreso en el área de notificaciones cuando se está siguiendo un logro.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Muestra indicadores de desafío en el área de notificaciones cuando intentas conseguir logros.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integraciones</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>¡Lleva tu experiencia con Vistrel a una nueva dimensión! La lista de integraciones que te permiten personalizar y mejorar tus sesiones de juego no deja de crecer. Echa un vistazo a las opciones disponibles a continuación y prueba alguna (o todas).</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Vincula Vistrel a tu cuenta de RA y empieza a conseguir logros en tus juegos clásicos favoritos.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Vincula Vistrel a tu cuenta de Discord y ¡comparte con tus amigos a qué juego estás jugando exactamente!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>¡La comprobación de integridad ha fallado!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>No hemos podido confirmar la integridad de este cartucho. ¿Quieres continuar de todos modos? Es posible que el juego no funcione o no guarde correctamente.

Puedes probar a limpiar el cartucho y volver a insertarlo en el dispositivo.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Permiso denegado. No se puede abrir el dispositivo.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Asegúrate de configurar tu sistema Linux para permitir el acceso sin privilegios a los puertos serie.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Sigue este</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>tutorial</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>para configurar tu dispositivo Tessik.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>¡La comprobación de integridad ha fallado!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Tu dispositivo Tessik no ha podido leer bien el cartucho. Asegúrate de que el cartucho está limpio e inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>El guardado no se escribió en el cartucho; su guardado anterior está en la bóveda</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Copia de seguridad completada</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>Se ha creado el archivo: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Error en la copia de seguridad</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>No se han podido leer los datos del juego del cartucho.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Escritura completada</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Se ha escrito el juego: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>No se han podido escribir los datos del juego en el cartucho.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Copia de la partida completada</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Error en la copia de la partida</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>No se han podido leer los datos de guardado del cartucho.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Partida restaurada</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Se ha escrito la partida: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Error al restaurar la partida</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>No se han podido escribir los datos de guardado en el cartucho.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Título desconocido</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[no hay suma de comprobación]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Suma de comprobación de los datos del juego</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Lector ocupado</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>El lector está ocupado con otra operación. Inténtalo de nuevo cuando haya terminado.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INICIAR</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>Los datos se han leído del cartucho, pero no se ha podido escribir el archivo «%1»: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>Archivo SAV (*.sav);;Archivo SRAM (*.srm);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Archivo de Game Boy Advance (*.gba);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>Archivo de guardado de Super Nintendo (*.srm);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>Archivo de Super Nintendo (*.sfc);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Archivo de guardado de Game Boy (*.sav);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Archivo de Game Boy/Game Boy Color (*.gb *.gbc);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Archivo de Game Boy (*.gb);;Archivo de Game Boy Color (*.gbc);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>Archivo de guardado genérico (*.sav);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Archivo binario (*.bin);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>DETENER</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INICIAR</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Archivos cifrados de Corvane (*%1);;Archivo de guardado genérico (*.sav);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Datos del juego</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>No se ha podido leer el archivo</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>No se ha podido abrir el archivo «%1»: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>El archivo es demasiado grande</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>El archivo que has seleccionado ocupa %0, más de lo que cabe en cualquier cartucho de este lector (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>¡Atención, el archivo seleccionado es demasiado grande!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>El archivo que has seleccionado ocupa %0, mientras que la memoria del dispositivo es de %1. ¿Quieres continuar?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>No se ha podido descifrar el archivo de guardado</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Este archivo lo escribió otro lector o está dañado. La partida del cartucho no se ha modificado.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>El archivo está vacío</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>El archivo «%1» está vacío. No se ha escrito nada en el cartucho.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>El archivo de partida es demasiado pequeño</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>El archivo que has seleccionado ocupa %0, mientras que la memoria de guardado del cartucho es de %1. No se ha escrito nada en el cartucho.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>el cartucho no ha devuelto datos</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>solo se han guardado %1 de %2</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>¡Se han detectado varias instancias!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Parece que hay otra instancia del programa en ejecución en este ordenador. Se cerrará esta instancia.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>Pulsa ESC para salir de la emulación</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>Cargando juego...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>Escribiendo juego...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>Cargando partida...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>Escribiendo partida...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>Preparando el cartucho...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>Preparando...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>Preparando el cartucho... (puede tardar un momento)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>Finalizando...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>Pulsa TAB para salir del modo de captura del ratón</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>JUGAR</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATOS</translation>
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
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Informar de un error</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Bóveda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>No hay notificaciones</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Ahora mismo</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>Hace %1 min</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>Hace %1 h</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>Hace %1 d</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Copiar juego</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Subir homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copiar partida</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Subir partida</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galería de fotos</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>Se han encontrado %1 fotos en tu Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>Se ha encontrado 1 foto en tu Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>No se han encontrado fotos en tu Game Boy Camera.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Selecciona la carpeta donde guardar las fotos</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Fotos no guardadas</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>No se han podido escribir estas fotos en %1: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Atención: borrado permanente</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Esto borrará de forma permanente todas las fotos de tu Game Boy Camera. ¿Seguro que quieres continuar?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Pasa tus fotos de la Game Boy Camera a tu PC en solo dos clics. Las imágenes se guardan como PNG de 128x112 píxeles. Puedes ampliarlas con la función de escalado.

Si quieres borrar fácilmente todas las fotos de tu cámara, sin tener que eliminarlas una a una en el software de la cámara, puedes usar el botón de borrar de abajo.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>GUARDAR</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>BORRAR</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galería de fotos</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Cuadrícula de datos:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Estás a punto de salir.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>¿Seguro que quieres salir?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Perdible</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progresión</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Condición de victoria</translation>
    </message>
    <message>
        <source>points</source>
        <translation>puntos</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>El %1% de los jugadores tiene este logro</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Has conseguido %1 de %2 logros y %3 de %4 puntos.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>No compatibles</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Desafíos activos</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloqueados</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Desbloqueados</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Has conseguido %1 de %2 logros y %3 de %4 puntos.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
El modo hardcore está activo: los trucos, el rebobinado, los estados guardados y la cámara lenta están desactivados.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Has conseguido los %1 logros y %2 puntos.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Intento de clasificación iniciado: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Intento de clasificación fallido: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Intento de clasificación enviado: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>Enviado: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>El núcleo %1 se ha bloqueado o ha dejado de responder mientras se iniciaba.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>El núcleo %1 no es un archivo.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>No se ha podido cargar el núcleo %1: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>No se ha podido cargar el núcleo integrado: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>No se ha elegido ningún núcleo para este lector.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>Se usa el núcleo integrado en su lugar.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Tamaño de guardado distinto</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>El núcleo del emulador indica un tamaño de guardado distinto del que hemos detectado en el cartucho.

Se ha hecho una copia de la partida original del cartucho en la bóveda, pero si continúas podrían crearse partidas inutilizables.

¿Quieres continuar?
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>Ranura %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vacía</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Guardar estado</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Cargar estado</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Eliminar estado</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>No se ha podido crear la carpeta de estados guardados</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>No se ha podido serializar el estado</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>No hay ningún estado guardado en la ranura %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>No se ha podido cargar el estado</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>No se ha podido eliminar el estado</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Número de ranura no válido</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>No hay ningún juego cargado</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>No queda espacio suficiente para guardar el estado</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>El estado guardado está dañado (su tamaño es incorrecto) y no se ha cargado</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>¡Perfecto, muy recomendado!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>¡Genial, imprescindible!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Muy bueno, para jugarlo más de una vez.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>Se disfruta más jugándolo de principio a fin.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Bueno, vale la pena probarlo.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Divertido, pero podría ser mejor.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>No es nuestro favorito.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>Buscando...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Buscando tu dispositivo Tessik.
Asegúrate de que está conectado.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>¿No funciona?</translation>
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
        <translation>Trucos</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>No se ha podido cargar el núcleo. Carga un núcleo válido.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Error al cargar el núcleo</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Se usa el núcleo integrado</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Juego</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Selector de núcleo</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>Emulador</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integraciones</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Reasignar teclas</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>INICIAR</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>DETENER</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Accede a la bóveda de este juego. La bóveda contiene los guardados automáticos creados mientras juegas.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Rechazar</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>Acepto</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Error: no se han podido cargar los Términos del servicio.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Términos del servicio</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Estás a punto de salir.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>¿Quieres sobrescribir la partida actual en tu cartucho?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>La dirección del firmware no es una dirección segura (https).</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>No se ha podido descargar el firmware: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>La imagen del firmware es más grande que el firmware de cualquier lector.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>No se ha podido guardar el firmware en un archivo temporal: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Copiar juego</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Subir homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copiar partida</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Subir partida</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Archiva los datos de tu juego de forma segura en tu ordenador y crea un equivalente digital de tu colección. Los archivos de juego son compatibles con el emulador que elijas.

Consejo: nuestra aplicación realiza una prueba de integridad de datos para asegurarse de que obtienes una reproducción exacta del contenido del cartucho.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Sobrescribe los datos del juego de tu cartucho con otro archivo. Comprueba antes que el archivo de juego que vas a escribir es válido probándolo en un emulador externo.

Consejo: pasa tu juego homebrew a un cartucho y juégalo en el hardware original.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Transfiere una copia de tus datos de guardado del cartucho a tu ordenador. Después puedes hacer una copia de seguridad del archivo de guardado o editarlo con un programa externo.

Consejo: pasa tu partida al ordenador, cambia la pila y vuelve a pasarla al cartucho sin riesgo.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Transfiere una copia de tus datos de guardado del ordenador al cartucho y retoma el juego justo donde lo dejaste.

Consejo: usa programas externos para activar eventos del juego o personalizar la partida.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Firmware actualizado</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>El firmware de tu dispositivo se ha actualizado correctamente.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Error en la actualización del firmware</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>No se ha podido completar la actualización del firmware. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>La imagen del firmware no coincidía con su resumen, así que no se escribió nada en el lector.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>No se ha podido descifrar la imagen del firmware, así que no se escribió nada en el lector.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>El manifiesto de actualizaciones no tiene firmware para este lector y su revisión de placa, así que no se escribió nada en el lector.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>No se conoce la revisión de placa del lector, así que no se escribió nada en el lector.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Error en la copia de la partida</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>No se ha podido guardar una copia de la partida en la carpeta de la bóveda %1. La partida en sí no ha cambiado; comprueba que se puede escribir en la carpeta y que hay espacio en el disco.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>Las actualizaciones de firmware no están disponibles en esta compilación.</translation>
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
        <translation>Personaliza los ajustes generales para una experiencia a tu medida.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Configura cómo se gestionan las transferencias en la sección Datos de Vistrel.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Idioma preferido</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Permite cambiar el idioma en que se muestra el software Vistrel. Es necesario reiniciar la aplicación para que el idioma cambie en toda ella.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Guardado automático en el cartucho</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>En cuanto guardes en el juego, o el juego modifique la partida internamente, tu dispositivo Tessik escribirá automáticamente la partida en el cartucho. Esta función aún está en desarrollo.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>Contador de FPS</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Muestra los fotogramas por segundo (FPS) actuales del juego en curso.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Modo píxel perfecto</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Si está activado, los juegos se muestran con escalado entero para que los píxeles aparezcan en múltiplos exactos de su tamaño original. Así se eliminan los defectos gráficos y se conserva el aspecto auténtico de los juegos retro, a costa de algo de espacio en pantalla.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Activar registros de depuración detallados (requiere reiniciar)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Si está activado, el software Vistrel genera registros más detallados para ayudar a diagnosticar problemas. Este ajuste es útil para solucionar problemas y conviene desactivarlo cuando no se necesite.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Activar rebobinado</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Activa la función de rebobinado, que te permite retroceder en el tiempo durante la partida. Es útil para corregir errores o explorar otros caminos del juego sin empezar de nuevo.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Activar avance rápido</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Si está activado, puedes acelerar el juego para saltarte las partes más lentas o moverte rápidamente por los menús.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Activar reinicio suave</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Activa el reinicio suave, que te permite reiniciar el juego rápidamente sin detener la emulación. Es útil para volver a empezar una partida o regresar al menú principal.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Activar imagen en imagen</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Activa el modo imagen en imagen (PiP), que te permite ver el juego en una ventana pequeña. Es útil para hacer varias cosas a la vez.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Activar estados guardados</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Activa los estados guardados, que te permiten guardar y cargar tu progreso en cualquier momento. Es útil para conservar tu progreso o reintentar rápidamente las partes difíciles.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Mostrar siempre los controles</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Si está activado, la barra de control de la emulación permanece visible en todo momento durante la partida. Si está desactivado, los controles se ocultan automáticamente tras unos segundos de inactividad.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>Repetir el recorrido por la aplicación</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Si está activado, el recorrido por la aplicación se mostrará la próxima vez que la inicies. Al terminar el recorrido, este ajuste se desactivará automáticamente.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Escalado de fotos</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Escala las fotos guardadas de la GB Camera al tamaño indicado.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>Datos RTC en el archivo de guardado</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Si está activado y el juego lo admite, Vistrel añade los datos del reloj en tiempo real (RTC) al archivo de guardado. Así se conservan con precisión los eventos que dependen del tiempo. Ten en cuenta que esto aumenta el tamaño del archivo y podría hacerlo incompatible con otros programas.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Verificar la partida tras escribirla</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Al activar este ajuste, Vistrel comprueba que el archivo de guardado no se ha dañado tras escribirlo en el cartucho. Así te aseguras de que tu progreso se ha guardado correctamente.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Verificar que la partida se lee correctamente</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Si este ajuste está activado, Vistrel lee varias veces el archivo de guardado del cartucho y revisa las discrepancias para evitar que los datos se dañen.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Verificar la integridad de archivos homebrew</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Este ajuste permite a Vistrel confirmar la integridad de un juego homebrew después de transferirlo al cartucho, para asegurarse de que nada afecta a tu trabajo.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Abrir carpeta de registros</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Hardware gráfico no compatible</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>Tu hardware gráfico no cumple los requisitos mínimos.

Esta aplicación necesita OpenGL 3.2 o superior (u OpenGL ES 2.0+).
Asegúrate de que los controladores gráficos están actualizados.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>Actualización de la aplicación disponible</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Hay una nueva versión de Vistrel disponible.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Actualización del dispositivo disponible</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Hay una actualización de firmware disponible para tu dispositivo Tessik.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Partida no escrita</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>No se ha podido escribir la partida del juego en el cartucho, así que la partida del cartucho no ha cambiado. La partida del juego se conserva en la bóveda: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>No se ha podido escribir entera la partida del juego en el cartucho, así que el cartucho puede contener ahora una partida escrita a medias. La partida del juego se conserva en la bóveda: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Centro principal</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Elige entre jugar, transferir datos o consultar más información.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Pestaña Jugar</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Descubre más sobre tu juego o juega una partida en el emulador integrado.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Iniciar partida</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Inicia el emulador integrado para disfrutar de una experiencia auténtica y precisa.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Ajustes de Vistrel</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Configura los parámetros para adaptar la aplicación a tu gusto.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Bóveda de partidas</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Accede a las partidas creadas automáticamente en la &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Bóveda de partidas&lt;/a&gt; y gestiónalas.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Selector de dispositivo</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Elige entre varios dispositivos Tessik conectados al mismo ordenador.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Detección de falsificaciones</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>Tu cartucho se ha analizado en busca de los indicios de falsificación más comunes.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Pestaña Datos</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Copia, transfiere y gestiona los datos de juego y de guardado, oficiales u homebrew.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copiar partida</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Crea copias digitales de tus datos de guardado.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Iniciar copia de seguridad</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Empieza a archivar los datos de guardado.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>El juego ha dejado de responder</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>El juego ha dejado de responder y se ha detenido. La partida guardada en el cartucho y las copias de la bóveda se conservan tal como estaban. Cierre Vistrel y vuelva a abrirlo para jugar.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>No se ha podido escribir la partida del juego en el cartucho, así que la partida del cartucho no ha cambiado. Tampoco se ha podido confirmar ninguna copia en la bóveda: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>No se ha podido escribir entera la partida del juego en el cartucho, así que el cartucho puede contener ahora una partida escrita a medias. Tampoco se ha podido confirmar ninguna copia en la bóveda: %1</translation>
    </message>
</context>
</TS>
