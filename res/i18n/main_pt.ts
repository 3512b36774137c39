<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>Avisos de direitos de autor</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>Contrato de licença de software</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel e Tessik são marcas comerciais da Corvane.&lt;br&gt;Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Licença de software</translation>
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
        <translation>Número de série</translation>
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
        <translation>Bem-vindo à visita guiada do Vistrel!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>Vamos conhecer algumas das principais funcionalidades da aplicação.

P.S. Se optar por saltar a visita agora, não voltará a ser convidado a fazê-la.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Começar</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>Saltar visita</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>Terminar visita</translation>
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
        <translation>Título desconhecido</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>Não é possível mostrar a descrição deste cartucho porque não está na nossa base de dados. Pode usar a ligação abaixo para abrir um pedido e nós adicionaremos as informações do jogo à base de dados. Não hesite em contactar-nos, mesmo que seja um jogo homebrew criado por si, se quiser que a sua arte seja mostrada aqui.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>Enviar informações do cartucho</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>Não lançado</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>Programador desconhecido</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>Cartucho oficial</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>Cartucho não oficial</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>Cartucho não reconhecido</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>Cartucho só de leitura</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>Cartucho regravável</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>Dica: saiba como usar a sua GB Camera como webcam</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>com este tutorial</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>Certifique-se de que o cartucho está bem inserido e de que os contactos estão limpos.
Não retire o cartucho enquanto uma operação estiver em curso.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>Insira um cartucho</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>Códigos de batota</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>Ative batotas predefinidas ou use batotas da internet para transformar a forma como joga, desde habilidades e mecânicas até efeitos de som. Certifique-se de que a gravação automática está desativada para que o jogo guardado no cartucho não seja substituído enquanto usa batotas.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>Jogador</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>Ativo</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>Saber mais</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>Núcleos (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>Carregar núcleo personalizado</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>Não foi possível copiar o ficheiro do núcleo para a pasta de núcleos personalizados.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>Falha ao transferir o núcleo</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>Não foi possível abrir o ficheiro para escrita</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>Não foi possível abrir o ficheiro zip</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>Nenhuma biblioteca de núcleo no arquivo</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>Erro de transferência</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>Funcionalidades suportadas</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>Gravação automática no cartucho</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>Definições do emulador</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>Batotas</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>Suporte de conquistas</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>Shaders</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>Vibração</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>Não existe nenhum núcleo integrado para este leitor.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>O ficheiro %1 impede a instalação do núcleo integrado e não foi possível removê-lo.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>Não foi possível escrever o núcleo integrado em %1. Verifique se é possível escrever na pasta e se o disco não está cheio.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>Não foi possível ler o núcleo integrado %1.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>Suportado oficialmente</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>Núcleo alternativo</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>Selecionar núcleo</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Pode alterar o núcleo de emulação do seu dispositivo Tessik. Transfira um núcleo online ou forneça o seu próprio, mas lembre-se: apenas alguns núcleos são totalmente suportados pela Corvane e garantem a compatibilidade total das funcionalidades.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>Núcleo personalizado</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>O seu próprio núcleo</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>Sistemas suportados</translation>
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
        <translation>Batotas personalizadas</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>Adicione as suas próprias batotas...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>As batotas personalizadas precisam de um jogo da base de dados de jogos.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>Descrição...</translation>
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
        <translation>Fluxo de dados:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> Predefinição</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Pesquisar...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>Zona morta do joystick</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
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
        <translation>Escalado</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>Falha ao carregar</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>Falha na verificação de integridade dos dados guardados!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>Os dados guardados parecem inconsistentes entre ciclos de leitura. Limpe os contactos do cartucho e tente novamente.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>Falha ao escrever o relógio</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>Os dados guardados foram escritos, mas não foi possível acertar o relógio do cartucho. Limpe os contactos do cartucho e escreva os dados guardados novamente.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>Falha na verificação de integridade dos dados do jogo!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>O Vistrel detetou uma discrepância entre os dados do jogo esperados e os dados copiados. Limpe os contactos do cartucho e tente novamente para garantir a exatidão.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>Falha na verificação de integridade dos dados guardados!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>Os dados guardados escritos no cartucho não correspondem aos dados lidos de volta. Limpe os contactos do cartucho e tente novamente para garantir a consistência.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>Ligação do cartucho instável!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>O Vistrel detetou um problema de contacto. Limpe os contactos do cartucho, volte a inseri-lo corretamente e tente novamente para obter maior exatidão.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>Falha no comando de envio de homebrew!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>Ocorreu um erro ao tentar iniciar o comando de envio de homebrew. Reinicie a aplicação e volte a ligar o dispositivo Tessik. Se o problema persistir, contacte a nossa equipa de suporte.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>Foi fornecido um ficheiro vazio!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Parece que o Vistrel detetou que o jogo homebrew que está a tentar enviar tem 0 bytes. Verifique se os dados que está a tentar enviar estão corretos.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>A porta do leitor está a ser usada por outro programa</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Dispositivo desligado</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>Escrita dos dados guardados interrompida</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>O leitor deixou de responder ou foi desligado enquanto os dados guardados do jogo eram escritos no cartucho, por isso o cartucho pode agora conter dados guardados escritos pela metade. Os dados guardados mais recentes estão no cofre: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>Fixa</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Apagada</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulsação</translation>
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
        <translation>Falha ao apagar o cartucho homebrew!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>O Vistrel não conseguiu apagar o conteúdo do cartucho homebrew. Limpe os contactos do cartucho e tente novamente. Se o problema persistir, contacte a nossa equipa de suporte.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>Falha na verificação de integridade dos dados do cartucho homebrew!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>O cartucho foi apagado com êxito, mas os dados escritos não correspondem aos dados lidos de volta. Este problema pode ocorrer com alguns cartuchos homebrew. Verifique se o jogo funciona, testando-o numa consola original ou na aplicação Vistrel.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>Falha na verificação de integridade dos dados do jogo escritos</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>Os dados lidos não correspondem aos dados escritos.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>Falha ao apagar o cartucho homebrew!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>O Vistrel não conseguiu apagar o conteúdo do cartucho homebrew. Limpe os contactos do cartucho e tente novamente. Se o problema persistir, contacte a nossa equipa de suporte.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>Falha ao escrever os dados guardados</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>Não foi possível enviar ao dispositivo o comando de escrita dos dados guardados.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>Efeitos do LED</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>Escolha uma das opções abaixo para definir o estado da luz LED do seu dispositivo. Selecione «Fixa» para manter a luz acesa ou «Apagada» para a desligar. Pulsação e Estroboscópica estarão disponíveis em breve.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>Nenhum outro leitor está livre. Aumente a sua coleção em shop.corvane.com.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>Ver mais</translation>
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
        <translation>O seu hardware gráfico não cumpre os requisitos mínimos:

%1
Detalhes do OpenGL:
Versão: %2
Renderizador: %3
Fabricante: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>Falha ao carregar o jogo! Não é possível iniciar o jogo; certifique-se de que o cartucho está limpo.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>Falha ao carregar os dados guardados! O núcleo não conseguiu carregar os dados guardados.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>Falha na verificação de integridade da ROM. Pretende continuar a carregar?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>Foi detetado um tamanho de dados guardados diferente. Pretende continuar a carregar?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>Falha ao carregar o jogo! O núcleo selecionado não suporta o sistema deste cartucho. Escolha outro núcleo nas definições.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>Falha ao carregar</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>Falha ao excluir</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>Estado salvo</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>Estado carregado</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>Estado excluído</translation>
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
        <translation>Configurar a seleção do hardware base.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>Configurar o comando e a vibração do comando.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>Definições do núcleo</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>Multiplicador da velocidade de avanço rápido (reativar)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>Tamanho do buffer de retrocesso (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>Granularidade do retrocesso</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>Velocidade do retrocesso</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>Modo de alta fidelidade</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>Emulação do estado da bateria RTC</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>Vibração do comando</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>Verificações dos dados guardados no jogo</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>Uma velocidade de avanço rápido superior a 2x pode causar erros inesperados em combinação com a funcionalidade «Gravação automática no cartucho». Terá de a desativar e voltar a ativar clicando no botão de avanço rápido.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>A quantidade de memória (em MB) a reservar para o buffer de retrocesso. Um buffer maior permite um histórico de retrocesso mais longo, mas também pode causar instabilidade no sistema.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Guarda um estado a cada N fotogramas. Valores mais altos usam menos memória, mas tornam o retrocesso menos preciso.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>Controla a velocidade de reprodução da animação de retrocesso. Valores mais altos são mais rápidos.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>Ativa o modo de alta fidelidade, fazendo com que o áudio e o vídeo funcionem a frequências próximas das do hardware original. Isto aumenta a utilização da CPU; desative-o se notar taxas de fotogramas baixas.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>Com esta definição em Ativado, o emulador da aplicação acompanha o estado da bateria do seu cartucho (gasta/não gasta). Deixe a opção em Desativado se a bateria do cartucho estiver gasta, mas quiser que o jogo emulado continue a oferecer eventos baseados na hora.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>Ativa a vibração nos jogos que a suportam; para maior compatibilidade, certifique-se de que também ativa Game Boy Player Rumble.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>Ativa verificações de integridade dos dados guardados durante o jogo. Esta funcionalidade ainda está em beta e pode não funcionar com todos os jogos.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>Cada fotograma (mais suave)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>A cada 6 fotogramas (menos preciso)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>A cada %1 fotogramas</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ativado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desativado</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>Atenção! Não desligue o seu dispositivo.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>NÃO desligue nem desconecte o seu dispositivo durante a atualização. O LED apaga-se durante a atualização. Uma interrupção tornará o dispositivo inutilizável e anulará a garantia. Ao aceitar esta mensagem, confirma que compreendeu estas instruções.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>A atualizar...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>Isto pode demorar até um minuto;
não desligue o dispositivo.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Não funciona?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>Dica: o pó nos contactos do cartucho impede muitas vezes a leitura. Limpe-os com cuidado e volte a inserir o cartucho.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>Como limpar os contactos</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jogar</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>Pausar/Retomar</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avanço rápido</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Retroceder</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Ecrã inteiro</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>A entrada do rato usa atribuições pré-configuradas. Mova o rato e use os cliques esquerdo/direito para testar as entradas. Se as entradas não responderem, certifique-se de que o jogo suporta controlo por rato.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>A entrada de pistola de luz usa atribuições do rato pré-configuradas. Apontar: mover o rato. Gatilho: clique esquerdo. Cursor: clique direito. Pausa: clique do meio. Turbo: clique esquerdo + direito. Se as entradas não responderem, certifique-se de que o jogo suporta pistola de luz.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>O software Vistrel inclui atribuições pré-configuradas para a maioria dos comandos. Experimente premir botões no comando ou no teclado para as testar.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>Precisa de ajuda?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controlos</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>Cancelar reatribuição</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Reatribuir teclas</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Inicie sessão&lt;/a&gt; com a sua conta %1.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>Iniciar sessão em %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome de utilizador</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>Não tem uma conta %1?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Registe-se&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>Nome de utilizador ou palavra-passe inválidos. Verifique as suas credenciais e tente novamente.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Falha na autenticação com o Discord. Tente novamente.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>O Discord não está disponível nesta versão do Vistrel.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>Falha na autenticação</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>Modo hardcore (requer reinício do emulador)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>Modo encore (requer reinício do emulador)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>Mostrar notificações das tabelas de classificação</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>Mostrar acompanhamento das tabelas de classificação</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>Mostrar indicador de progresso</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>Mostrar indicadores de desafio</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>Desativa as batotas, o retrocesso, os estados de gravação e a câmara lenta. As conquistas obtidas no modo hardcore recebem uma marca especial, para que possa mostrar aos outros o que alcançou sem recorrer às funcionalidades de assistência do emulador.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>Reativa conquistas já obtidas para as poder viver novamente. Nota: os pontos não voltam a ser atribuídos.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>Mostra as notificações relacionadas com as tabelas de classificação na área de notificações.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>Mostra o acompanhamento das tabelas de classificação na área de notificações.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>Mostra um indicador de progresso na área de notificações quando uma conquista está a ser acompanhada.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>Mostra indicadores de desafio na área de notificações quando está a tentar obter conquistas.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ativado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desativado</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>Integrações</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Leve a sua experiência com o Vistrel a uma nova dimensão! A lista de integrações que lhe permitem personalizar e enriquecer as suas sessões de jogo não para de crescer. Veja as opções disponíveis abaixo e experimente uma (ou todas).</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Associe o Vistrel à sua conta RA e comece a obter conquistas nos seus jogos clássicos favoritos.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Associe o Vistrel à sua conta Discord e partilhe com os seus amigos exatamente o jogo que está a jogar!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Falha na verificação de integridade!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>Não foi possível confirmar a integridade deste cartucho. Pretende continuar mesmo assim? O jogo pode não funcionar ou não guardar corretamente.

Pode tentar limpar o cartucho e voltar a inseri-lo no dispositivo.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>Permissão negada. Não é possível abrir o dispositivo.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>Certifique-se de que configura o seu sistema Linux para permitir o acesso sem privilégios às portas série.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Siga este</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>tutorial</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>para configurar o seu dispositivo Tessik.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>Falha na verificação de integridade!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>O seu dispositivo Tessik não conseguiu ler corretamente o cartucho. Certifique-se de que o cartucho está limpo e tente novamente.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>Os dados guardados não foram escritos no cartucho; os anteriores estão no cofre</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>Cópia de segurança concluída</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>Ficheiro criado: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Falha na cópia de segurança</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>Não foi possível ler os dados do jogo do cartucho.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>Escrita concluída</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>Jogo escrito: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>Falha na escrita</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>Não foi possível escrever os dados do jogo no cartucho.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>Cópia dos dados guardados concluída</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Falha na cópia dos dados guardados</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>Não foi possível ler os dados guardados do cartucho.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>Dados guardados restaurados</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>Dados guardados escritos: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>Falha ao restaurar os dados guardados</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>Não foi possível escrever os dados guardados no cartucho.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>Título desconhecido</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[nenhuma soma de verificação disponível]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>Soma de verificação dos dados do jogo</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>Leitor ocupado</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>O leitor está ocupado com outra operação. Tente novamente quando terminar.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INICIAR</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>Os dados foram lidos do cartucho, mas não foi possível escrever o ficheiro &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>Ficheiro SAV (*.sav);;Ficheiro SRAM (*.srm);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Ficheiro Game Boy Advance (*.gba);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>Ficheiro de dados guardados Super Nintendo (*.srm);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>Ficheiro Super Nintendo (*.sfc);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Ficheiro de dados guardados Game Boy (*.sav);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Ficheiro Game Boy/Game Boy Color (*.gb *.gbc);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Ficheiro Game Boy (*.gb);;Ficheiro Game Boy Color (*.gbc);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>Ficheiro de dados guardados genérico (*.sav);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>Arquivo binário (*.bin);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>PARAR</translation>
    </message>
    <message>
        <source>START</source>
        <translation>INICIAR</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Ficheiros encriptados Corvane (*%1);;Ficheiro de dados guardados genérico (*.sav);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>Dados do jogo</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Não foi possível ler o ficheiro</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>Não foi possível abrir o ficheiro &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>O ficheiro é demasiado grande</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>O ficheiro selecionado tem %0, mais do que qualquer cartucho deste leitor comporta (%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>Atenção, o ficheiro selecionado é demasiado grande!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>O ficheiro selecionado tem %0, enquanto a memória do dispositivo indicada é de %1. Pretende continuar?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>Não foi possível desencriptar o ficheiro de dados guardados</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>Este ficheiro foi escrito por outro leitor ou está danificado. Os dados guardados no cartucho não foram alterados.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>O ficheiro está vazio</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>O ficheiro &quot;%1&quot; está vazio. Nada foi escrito no cartucho.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>O ficheiro de dados guardados é demasiado pequeno</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>O ficheiro selecionado tem %0, enquanto a memória de dados guardados do cartucho tem %1. Nada foi escrito no cartucho.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>o cartucho não devolveu dados</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>apenas %1 de %2 foram guardados</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>Foram detetadas várias instâncias!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>Parece que existe outra instância do software em execução neste computador. Esta instância vai ser fechada.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>Prima ESC para sair da emulação</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>A carregar o jogo...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>A escrever o jogo...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>A carregar os dados guardados...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>A escrever os dados guardados...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>A preparar o cartucho...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>A preparar...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>A preparar o cartucho... (pode demorar um pouco)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>A concluir...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>Prima TAB para sair do modo de captura do rato</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>JOGAR</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DADOS</translation>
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
        <translation>Definições</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>Novidades</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentários</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>Comunicar um erro</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>Cofre</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>Limpar tudo</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>Sem notificações</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Dispensar</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>Agora mesmo</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>Há %1 min</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>Há %1 h</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>Há %1 d</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>Copiar jogo</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Enviar homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copiar dados guardados</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Enviar dados guardados</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galeria de fotos</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>Foram encontradas %1 fotos na sua Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>Foi encontrada 1 foto na sua Game Boy Camera.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>Não foram encontradas fotos na sua Game Boy Camera.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>Selecione a pasta onde guardar as fotos</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>Fotos não guardadas</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>Não foi possível escrever estas fotos em %1: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>Atenção, eliminação permanente</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>Isto vai eliminar permanentemente todas as fotos da sua Game Boy Camera. Tem a certeza?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>Transfira as fotos da sua Game Boy Camera para o PC com apenas dois cliques. As imagens são guardadas como PNG de 128x112 píxeis. Pode ampliá-las com a função de escala.

Se quiser remover facilmente todas as fotos da câmara, sem ter de as eliminar uma a uma no software da câmara, pode usar o botão de eliminar abaixo.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>GUARDAR</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>ELIMINAR</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>Galeria de fotos</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>Grelha de dados:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Está prestes a sair.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Tem a certeza de que pretende sair?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>Perdível</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progressão</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>Condição de vitória</translation>
    </message>
    <message>
        <source>points</source>
        <translation>pontos</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>%1% dos jogadores têm esta conquista</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Obteve %1 de %2 conquistas e %3 de %4 pontos.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Não suportadas</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>Desafios ativos</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloqueadas</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>Desbloqueadas</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>Obteve %1 de %2 conquistas e %3 de %4 pontos.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
O modo hardcore está ativo: as batotas, o retrocesso, os estados de gravação e a câmara lenta estão desativados.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>Obteve todas as %1 conquistas e %2 pontos.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>Tentativa na tabela de classificação iniciada: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>Tentativa na tabela de classificação falhada: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>Tentativa na tabela de classificação enviada: %1</translation>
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
        <translation>O núcleo %1 falhou ou deixou de responder durante o arranque.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>O núcleo %1 não é um ficheiro.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>Não foi possível carregar o núcleo %1: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>Não foi possível carregar o núcleo integrado: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>Não foi escolhido nenhum núcleo para este leitor.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>Em vez disso, é usado o núcleo integrado.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>Tamanho dos dados guardados diferente</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>O núcleo do emulador está a indicar um tamanho de dados guardados diferente do que detetámos no cartucho.

É feita uma cópia de segurança dos dados guardados originais do cartucho no cofre, mas continuar pode criar dados guardados inutilizáveis.

Pretende continuar?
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
        <translation>Vazio</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>Salvar estado</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>Carregar estado</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>Excluir estado</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>Não foi possível criar a pasta de estados guardados</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>Não foi possível serializar o estado</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>Não há nenhum estado guardado na ranhura %1</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>Não foi possível carregar o estado</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>Não foi possível eliminar o estado</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>Número de ranhura inválido</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>Nenhum jogo carregado</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>Não há espaço suficiente para guardar o estado</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>O estado guardado está danificado (o tamanho está errado) e não foi carregado</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>Perfeito, altamente recomendado!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>Espetacular, tem mesmo de jogar!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>Ótimo, para jogar mais do que uma vez.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>Melhor aproveitado jogando do início ao fim.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>Bom, vale a pena experimentar.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>Divertido, mas podia ser melhor.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>Não é o nosso favorito.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>A procurar...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>À procura do seu dispositivo Tessik.
Certifique-se de que está ligado.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>Não funciona?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>Códigos de batota</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>Falha ao carregar o núcleo. Carregue um núcleo válido.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>Falha ao carregar o núcleo</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>Núcleo integrado em uso</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Jogo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>Seletor de núcleo</translation>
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
        <translation>Integrações</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controlos</translation>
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
        <translation>Repor predefinições</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>Reatribuir teclas</translation>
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
        <translation>PARAR</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>Aceda ao cofre deste jogo. O cofre contém os dados guardados automaticamente enquanto joga.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>Recusar</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>Aceito</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>Erro: não foi possível carregar os Termos de Serviço.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>Termos de Serviço</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>Está prestes a sair.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>Pretende substituir os dados guardados atuais no seu cartucho?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>O endereço do firmware não é um endereço seguro (https).</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>Não foi possível transferir o firmware: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>A imagem do firmware é maior do que o firmware de qualquer leitor.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>Não foi possível guardar o firmware num ficheiro temporário: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>Copiar jogo</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>Enviar homebrew</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copiar dados guardados</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>Enviar dados guardados</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>Arquive os dados do seu jogo em segurança no computador, criando um equivalente digital da sua coleção de jogos. Os ficheiros de jogo são compatíveis com o emulador que escolher.

Dica: a nossa aplicação executa um teste de integridade de dados para garantir uma reprodução exata do conteúdo do cartucho.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>Substitua os dados do jogo no cartucho por outro ficheiro. Certifique-se primeiro de que o ficheiro de jogo que vai escrever é válido, testando-o num emulador externo.

Dica: transfira o seu jogo homebrew para um cartucho e jogue-o no hardware original.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>Transfira uma cópia dos seus dados guardados do cartucho para o computador. Depois pode fazer uma cópia de segurança do ficheiro ou editá-lo com um programa externo.

Dica: transfira os dados guardados para o computador, substitua a pilha e transfira-os de volta para o cartucho em segurança.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>Transfira uma cópia dos seus dados guardados do computador para o cartucho e continue o jogo exatamente onde o deixou.

Dica: use programas externos para ativar eventos no jogo ou personalizar a jogabilidade.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>Firmware atualizado</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>O firmware do seu dispositivo foi atualizado com êxito.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>Falha na atualização do firmware</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>Não foi possível concluir a atualização do firmware. Tente novamente.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>A imagem do firmware não correspondia ao seu resumo, por isso nada foi escrito no leitor.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>Não foi possível desencriptar a imagem do firmware, por isso nada foi escrito no leitor.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>O manifesto de atualizações não tem firmware para este leitor e a sua revisão de placa, por isso nada foi escrito no leitor.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>A revisão de placa do leitor não é conhecida, por isso nada foi escrito no leitor.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>Falha na cópia dos dados guardados</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>Não foi possível guardar uma cópia dos dados guardados na pasta do cofre %1. Os dados guardados em si não foram alterados; verifique se é possível escrever na pasta e se o disco tem espaço.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>As atualizações de firmware não estão disponíveis nesta compilação.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>Personalize as definições gerais para uma experiência à sua medida.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Dados</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Configure a forma como as transferências são tratadas na secção Dados do Vistrel.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>Idioma preferido</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Permite alterar o idioma em que o software Vistrel é apresentado. É necessário reiniciar a aplicação para atualizar o idioma em toda a aplicação.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>Gravação automática no cartucho</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>Assim que gravar no jogo, ou o jogo alterar a gravação internamente, o seu dispositivo Tessik escreve automaticamente a gravação no cartucho. Esta funcionalidade ainda está em desenvolvimento.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>Contador de FPS</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>Mostra as imagens por segundo (FPS) atuais do jogo em curso.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>Modo pixel perfeito</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>Quando ativado, os jogos são apresentados com escalamento inteiro, para que os píxeis apareçam em múltiplos exatos do seu tamanho original. Isto elimina defeitos gráficos e preserva o aspeto autêntico dos jogos retro, à custa de algum espaço no ecrã.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>Ativar registos de depuração detalhados (requer reinício)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>Quando ativado, o software Vistrel produz registos mais detalhados para ajudar a diagnosticar problemas. Esta definição é útil para a resolução de problemas e deve ser desativada quando não for necessária.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>Ativar retrocesso</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>Ativa a funcionalidade de retrocesso, que lhe permite voltar atrás no tempo durante o jogo. É útil para corrigir erros ou explorar outros caminhos no jogo sem recomeçar.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>Ativar avanço rápido</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>Quando ativada, esta funcionalidade permite acelerar o jogo, facilitando passar por secções mais lentas ou navegar rapidamente pelos menus.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>Ativar reinício suave</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>Ativa o reinício suave, que lhe permite reiniciar rapidamente o jogo sem parar a emulação. É útil para recomeçar um jogo ou voltar ao menu principal.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>Ativar imagem na imagem</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>Ativa o modo imagem na imagem (PiP), que lhe permite ver o jogo numa janela pequena. É útil para fazer várias coisas ao mesmo tempo.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>Ativar estados de gravação</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>Ativa os estados de gravação, que lhe permitem gravar e carregar o seu progresso em qualquer momento. É útil para preservar o progresso ou repetir rapidamente secções difíceis.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>Mostrar sempre os controlos</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>Quando ativado, a barra de controlos da emulação fica sempre visível durante o jogo. Quando desativado, os controlos ficam ocultos automaticamente após alguns segundos de inatividade.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>Rever a visita guiada</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>Quando ativado, a visita guiada da aplicação será mostrada da próxima vez que iniciar a aplicação. Após terminar a visita, esta definição será desativada automaticamente.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>Escala das fotografias</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>Ajusta as fotografias gravadas da GB Camera ao tamanho indicado.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>Dados RTC no ficheiro de gravação</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>Quando ativado e suportado pelo jogo, o Vistrel acrescenta os dados do relógio de tempo real (RTC) ao ficheiro de gravação. Assim, os eventos dependentes do tempo são preservados com precisão. Tenha em conta que isto aumenta o tamanho do ficheiro e pode torná-lo incompatível com outro software.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>Verificar a gravação após a escrita</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>Ao ativar esta definição, o Vistrel verifica se o ficheiro de gravação continua íntegro depois de ser escrito no cartucho. Assim garante que o seu progresso ficou guardado em segurança.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>Verificar se a gravação é lida corretamente</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>Quando esta definição está ativada, o Vistrel lê várias vezes o ficheiro de gravação do cartucho e analisa eventuais discrepâncias para evitar a corrupção dos dados.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>Verificar a integridade de ficheiros homebrew</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>Esta definição permite ao Vistrel confirmar a integridade de um jogo homebrew depois de o transferir para o cartucho, garantindo que nada afeta o seu trabalho.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>Ativado</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desativado</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>Abrir pasta de registos</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>Hardware gráfico não suportado</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>O seu hardware gráfico não cumpre os requisitos mínimos.

Esta aplicação requer OpenGL 3.2 ou superior (ou OpenGL ES 2.0+).
Certifique-se de que os controladores gráficos estão atualizados.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Transferir</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>Atualização da aplicação disponível</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Está disponível uma nova versão do Vistrel.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>Atualização do dispositivo disponível</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Está disponível uma atualização de firmware para o seu dispositivo Tessik.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>Dados guardados não escritos</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>Não foi possível escrever os dados guardados do jogo no cartucho, por isso os dados guardados no cartucho não foram alterados. Os dados guardados do jogo estão no cofre: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>Não foi possível escrever por inteiro os dados guardados do jogo no cartucho, por isso o cartucho pode agora conter dados guardados escritos pela metade. Os dados guardados do jogo estão no cofre: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>Centro principal</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>Escolha entre jogar, transferir dados ou aceder a mais informações.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>Separador Jogar</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>Saiba mais sobre o seu jogo ou jogue uma sessão no emulador integrado.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>Iniciar sessão de jogo</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>Inicie o emulador integrado para uma experiência autêntica e fiel.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Definições do Vistrel</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>Configure os parâmetros para adaptar a aplicação ao seu gosto.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>Cofre de dados guardados</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>Aceda e faça a gestão dos dados guardados criados automaticamente no &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Cofre de dados guardados&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>Seletor de dispositivo</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>Escolha entre vários dispositivos Tessik ligados ao mesmo computador.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>Deteção de contrafações</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>O seu cartucho foi analisado quanto a alguns dos sinais de contrafação mais comuns.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>Separador Dados</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>Faça cópias de segurança, transfira e faça a gestão de dados de jogo e dados guardados, oficiais ou homebrew.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>Copiar dados guardados</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>Crie cópias digitais dos seus dados guardados.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>Iniciar cópia de segurança</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>Comece a arquivar os dados guardados.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>O jogo parou de responder</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>O jogo parou de responder e foi interrompido. O salvamento no cartucho e as cópias no cofre são mantidos como estavam. Feche o Vistrel e abra-o novamente para jogar.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Não foi possível escrever os dados guardados do jogo no cartucho, por isso os dados guardados no cartucho não foram alterados. Também não foi possível confirmar nenhuma cópia no cofre: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>Não foi possível escrever por inteiro os dados guardados do jogo no cartucho, por isso o cartucho pode agora conter dados guardados escritos pela metade. Também não foi possível confirmar nenhuma cópia no cofre: %1</translation>
    </message>
</context>
</TS>
