<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>版权声明</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>软件许可协议</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel 和 Tessik 是 Corvane 的商标。&lt;br&gt;保留所有权利。</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>软件许可</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>固件</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>欢迎参加 Vistrel 导览！</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>我们来看看这个应用的一些主要功能。

另：如果现在跳过导览，以后将不会再提示。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>跳过导览</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>结束导览</translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation>测试版</translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation>未知标题</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>此卡带不在我们的数据库中，因此无法显示其简介。你可以通过下方链接提交工单，我们会将游戏信息添加到数据库。即使是你自己制作的自制游戏，如果希望在这里显示你的美术作品，也欢迎随时联系我们。</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>提交卡带信息</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>未发行</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>未知开发商</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>正版卡带</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>非正版卡带</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>无法识别的卡带</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>只读卡带</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>可重写卡带</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>提示：如何将 GB Camera 用作网络摄像头？</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>请参阅此教程</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>请确保卡带已正确插入且触点干净。
操作进行期间请勿拔出卡带。</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>请插入卡带</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>作弊码</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>启用预设作弊码，或使用网上找到的作弊码来改变玩法，从能力、机制到音效皆可调整。请确保已关闭自动存档，以免在使用作弊码时覆盖卡带中的存档。</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>玩家</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>当前使用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>了解更多</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>核心 (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>加载自定义核心</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>无法将核心文件复制到自定义核心文件夹。</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>核心下载失败</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>无法打开文件进行写入</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>无法打开 zip 文件</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>压缩包中没有核心库</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>下载错误</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>支持的功能</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>卡带自动保存</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>模拟器设置</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>作弊</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>成就支持</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>着色器</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>振动</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>此读卡器没有内置核心。</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>文件 %1 妨碍了内置核心，且无法删除。</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>无法将内置核心写入 %1。请检查该文件夹是否可写以及磁盘是否已满。</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>无法读取内置核心 %1。</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>官方支持</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>备选核心</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>选择核心</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>你可以更改 Tessik 设备的模拟核心。可以在线下载核心，也可以使用你自己的核心，但请记住：只有部分核心获得 Corvane 的完全支持，能够确保所有功能完整兼容。</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>自定义核心</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>你自己的核心</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>支持的系统</translation>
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
        <translation>自定义作弊码</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>添加你自己的作弊码...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>自定义作弊码需要游戏数据库中的游戏。</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>描述...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>代码...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>数据流：</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> 默认</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>搜索...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>摇杆死区</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>线性</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>径向</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>缩放</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>加载失败</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>存档完整性检查失败！</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>多次读取的存档数据似乎不一致。请清洁卡带触点后重试。</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>时钟写入失败</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>存档数据已写入，但无法设置卡带时钟。请清洁卡带触点后重新写入存档。</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>游戏数据完整性检查失败！</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel 检测到预期的游戏数据与备份的数据不一致。请清洁卡带触点后重试，以确保准确。</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>存档数据完整性检查失败！</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>写入卡带的存档数据与回读的数据不一致。请清洁卡带触点后重试，以确保一致。</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>卡带连接不稳定！</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel 检测到接触不良。请清洁卡带触点，重新正确插入卡带后再试，以提高准确性。</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>自制游戏上传命令失败！</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>启动自制游戏上传命令时出错。请重启应用并重新连接 Tessik 设备。如果问题仍然存在，请联系我们的支持团队。</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>提供的文件为空！</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> Vistrel 检测到你要上传的自制游戏大小为 0 字节。请确认你要上传的数据是否正确。</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>读卡器的端口正被其他程序占用</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>设备已断开连接</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>存档写入中断</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>向卡带写入游戏存档时读卡器停止响应或被拔出，因此卡带上现在可能是只写入了一半的存档。最新的存档已保存在保险库中：%1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>常亮</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>熄灭</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>脉冲</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>频闪</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>自制卡带擦除失败！</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel 无法擦除自制卡带的内容。请清洁卡带触点后重试。如果问题仍然存在，请联系我们的支持团队。</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>自制卡带数据完整性检查失败！</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>卡带已成功擦除，但写入的数据与回读的数据不一致。部分自制卡带可能出现此问题。请在原装主机或 Vistrel 应用中测试，确认游戏可以正常游玩。</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>写入的游戏数据完整性检查失败</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>读取的数据与写入的数据不一致。</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>自制卡带擦除失败！</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel 无法擦除自制卡带的内容。请清洁卡带触点后重试。如果问题仍然存在，请联系我们的支持团队。</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>存档写入失败</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>无法向设备发送写入存档命令。</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>LED 效果</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>从下方选项中选择一项，设置设备 LED 指示灯的状态。选择“常亮”让指示灯保持亮起，选择“熄灭”将其关闭。脉冲和频闪即将推出。</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>没有其他空闲的读卡器。前往 shop.corvane.com 扩充你的收藏吧。</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>查看更多</translation>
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
        <translation>你的图形硬件不满足最低要求：

%1
OpenGL 详细信息：
版本：%2
渲染器：%3
供应商：%4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>游戏加载失败！无法启动游戏，请确保卡带干净。</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>存档数据加载失败！核心无法加载存档数据。</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>ROM 完整性检查失败。是否继续加载？</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>检测到存档大小不一致。是否继续加载？</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>游戏加载失败！所选核心不支持此卡带的系统。请在设置中选择其他核心。</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>加载失败</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>删除失败</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>状态已保存</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>槽位 %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>状态已加载</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>状态已删除</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>槽位 %1：%2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  安装着色器...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>输入 &amp; 辅助设备</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>核心</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>配置基础硬件选择。</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>配置控制器及控制器振动设置。</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>核心设置</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>快进速度倍数（需重新启用）</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>倒带缓冲区大小 (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>倒带粒度</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>倒带速度</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>高保真模式</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>RTC 电池状态模拟</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>手柄振动</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>游戏内存档校验</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>快进速度高于 2x 时，与“自动保存到卡带”功能同时使用可能导致意外错误。你需要点击快进按钮将其禁用后再重新启用。</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>为倒带缓冲区预留的内存量（MB）。缓冲区越大，可倒带的历史越长，但也可能导致系统不稳定。</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>每 N 帧保存一次状态。数值越高，占用内存越少，但倒带精度越低。</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>控制倒带动画的播放速度。数值越高，速度越快。</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>启用高保真模式，使音频和视频以接近原始硬件的速率运行。这会增加 CPU 占用；如果发现帧率偏低，请将其禁用。</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>此设置为“已启用”时，应用内模拟器将与卡带电池的状态（没电/有电）保持一致。如果你的卡带电池已经没电，但仍希望模拟的游戏提供基于时间的事件，请将此选项保持为“已禁用”。</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>为支持振动的游戏启用振动功能；为获得更好的兼容性，请确保同时启用 Game Boy Player Rumble。</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>启用游戏内存档数据完整性检查。此功能仍处于测试阶段，可能不适用于所有游戏。</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>每 1 帧（最流畅）</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>每 6 帧（最不精确）</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>每 %1 帧</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>警告！请勿断开设备。</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>更新过程中请勿断开设备或关闭设备电源。更新期间 LED 将熄灭。中断更新会导致设备无法使用并使保修失效。同意此消息即表示你已理解这些说明。</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>正在更新...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>这可能需要最多一分钟，
请勿断开设备。</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>无法正常工作？</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>提示：卡带触点上的灰尘常常会导致读取失败。请轻轻清洁后重新插入卡带。</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>如何清洁触点</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>游玩</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>暂停/继续</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重新开始</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>快进</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>倒带</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>鼠标输入使用预设的按键绑定。移动鼠标并点击左键/右键来测试输入。如果输入没有响应，请确认游戏支持鼠标操作。</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>光枪输入使用预设的鼠标绑定。瞄准：移动鼠标。扳机：左键点击。光标：右键点击。暂停：中键点击。连发：左键 + 右键点击。如果输入没有响应，请确认游戏支持光枪操作。</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Vistrel 软件已为大多数手柄预设了按键绑定。试着按下手柄或键盘上的按键进行测试。</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>需要帮助？</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>控制</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>取消重新绑定</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>重新绑定按键</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>使用你的 %1 账号&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;登录&lt;/a&gt;。</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>登录 %1</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>还没有 %1 账号？&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;注册&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>用户名或密码错误。请检查你的登录信息后重试。</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Discord 身份验证失败。请重试。</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>此版本的 Vistrel 不支持 Discord。</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>身份验证失败</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>硬核模式（需要重新启动模拟器）</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>重温模式（需要重新启动模拟器）</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>显示排行榜通知</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>显示排行榜追踪器</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>显示进度指示器</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>显示挑战指示器</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>禁用作弊码、倒带、即时存档和慢动作。在硬核模式下获得的成就会带有专属标记，让你可以向他人展示自己在不借助模拟器辅助功能的情况下取得的成绩。</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>重新激活之前已获得的成就，让你再次体验。注意：不会重复获得分数。</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>在通知区域显示与排行榜相关的通知。</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>在通知区域显示排行榜追踪器。</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>追踪成就时，在通知区域显示进度指示器。</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>尝试达成成就时，在通知区域显示挑战指示器。</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>集成</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>为你的 Vistrel 体验开启全新维度！可用于自定义和增强游戏体验的集成功能会不断增加。看看下方的可用选项，挑几个（或全部）试一试吧。</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>将 Vistrel 关联到你的 RA 账号，开始在你喜爱的经典游戏中赢取成就。</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>将 Vistrel 关联到你的 Discord 账号，与好友分享你正在玩的游戏！</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>完整性检查失败！</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>我们无法确认此卡带的完整性，是否仍要继续？游戏可能无法正常运行或存档。

你可以尝试清洁卡带后重新插入设备。
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>权限被拒绝。无法打开设备。</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>请确保已配置你的 Linux 系统，允许非特权用户访问串口。</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>请参阅此</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>教程</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>来配置你的 Tessik 设备。</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>完整性检查失败！</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>你的 Tessik 设备未能正确读取卡带。请确保卡带干净后重试。</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>存档未写入卡带；之前的存档在保险库中</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>备份完成</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>已创建文件：%1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>备份失败</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>无法从卡带读取游戏数据。</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>写入完成</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>已写入游戏：%1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>写入失败</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>无法将游戏数据写入卡带。</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>存档备份完成</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>存档备份失败</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>无法从卡带读取存档数据。</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>存档已恢复</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>已写入存档：%1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>存档恢复失败</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>无法将存档数据写入卡带。</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>未知标题</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[无可用校验和]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>游戏数据校验和</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>读卡器忙</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>读卡器正在执行其他操作。请在其完成后重试。</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>在文件夹中显示</translation>
    </message>
    <message>
        <source>START</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>已从卡带读取数据，但无法写入文件“%1”：%2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>SAV 文件 (*.sav);;SRAM 文件 (*.srm);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>Game Boy Advance 文件 (*.gba);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>超级任天堂存档文件 (*.srm);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>超级任天堂文件 (*.sfc);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>Game Boy 存档文件 (*.sav);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>Game Boy/Game Boy Color 文件 (*.gb *.gbc);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>Game Boy 文件 (*.gb);;Game Boy Color 文件 (*.gbc);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>通用存档文件 (*.sav);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>二进制归档 (*.bin);;所有文件 (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>START</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Corvane 加密文件 (*%1);;通用存档文件 (*.sav);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>游戏数据</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>无法读取文件</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>无法打开文件“%1”：%2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>你选择的文件大小为 %0，超过了此读卡器任何卡带的容量 (%1)。</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>警告，所选文件过大！</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>你选择的文件大小为 %0，而设备报告的存储容量为 %1。是否继续？</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>无法解密存档文件</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>此文件由其他读卡器写入或已损坏。卡带上的存档未被更改。</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>文件“%1”为空。未向卡带写入任何内容。</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>存档文件过小</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>你选择的文件大小为 %0，而卡带的存档存储器为 %1。未向卡带写入任何内容。</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>卡带未返回任何数据</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>仅保存了 %1（共 %2）</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>检测到多个实例！</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>此计算机上似乎正在运行该软件的另一个实例。此实例将关闭。</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>按 ESC 退出模拟</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>正在加载游戏...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>正在写入游戏...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>正在加载存档...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>正在写入存档...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>正在准备卡带...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>正在准备...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>正在准备卡带...（可能需要一点时间）</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>即将完成...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>按 TAB 退出鼠标捕获模式</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>游玩</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>数据</translation>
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
        <translation>设置</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>新功能</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>发送反馈</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>报告错误</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>保险库</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>没有通知</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>刚刚</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>%1 分钟前</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>%1 小时前</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>%1 天前</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>备份游戏</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>上传自制游戏</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>备份存档</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>上传存档</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>照片库</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>在你的 Game Boy Camera 中找到 %1 张照片。</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>在你的 Game Boy Camera 中找到 1 张照片。</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>在你的 Game Boy Camera 中未找到照片。</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>选择保存照片的文件夹</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>照片未保存</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>无法将这些照片写入 %1：%2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>警告，将永久删除</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>这将永久删除你 Game Boy Camera 中的所有照片。确定吗？</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>只需点击两下，即可将 Game Boy Camera 中的照片传输到电脑。图片保存为 128x112 像素的 PNG 文件，可使用缩放功能放大。

如果想轻松删除相机中的所有照片，而无需在相机软件中逐张删除，可以使用下方的删除按钮。</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>照片库</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>数据网格：</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>你即将退出。</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>确定要退出吗？</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>可错过</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>胜利条件</translation>
    </message>
    <message>
        <source>points</source>
        <translation>分</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>%1% 的玩家已获得此成就</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>你已获得 %2 个成就中的 %1 个，以及 %4 分中的 %3 分。</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>进行中的挑战</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>未解锁</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>已解锁</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>你已获得 %2 个成就中的 %1 个，以及 %4 分中的 %3 分。</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
硬核模式已启用——作弊码、倒带、即时存档和慢动作均已禁用。</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>你已获得全部 %1 个成就，共 %2 分。</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>排行榜挑战已开始：%1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>排行榜挑战失败：%1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>排行榜成绩已提交：%1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>已提交：%1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>核心 %1 在启动时崩溃或停止响应。</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>核心 %1 不是文件。</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>无法加载核心 %1：%2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>无法加载内置核心：%1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>此读卡器未选择核心。</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>已改用内置核心。</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>存档大小不一致</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>模拟器核心报告的存档大小与我们在卡带上检测到的不同。

卡带上的原始存档会备份到保险库，但继续操作可能会产生无法使用的存档。

是否继续？
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>槽位 %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>保存状态</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>加载状态</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>删除状态</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>无法创建即时存档文件夹</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>无法序列化状态</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>槽位 %1 中没有即时存档</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>无法加载状态</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>无法删除状态</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>槽位编号无效</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>未加载游戏</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>剩余空间不足，无法保存状态</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>即时存档已损坏（大小不正确），未加载</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>完美，强烈推荐！</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>超赞，必玩之作！</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>很棒，值得多次重玩。</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>完整通关体验最佳。</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>不错，值得一试。</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>好玩，但还可以更好。</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>不是我们的最爱。</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>正在搜索...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>正在查找你的 Tessik 设备。
请确保设备已连接。</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>无法正常工作？</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>作弊码</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>核心加载失败。请加载有效的核心。</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>核心加载失败</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>已使用内置核心</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>核心选择</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>模拟器</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>集成</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>控制</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>恢复默认设置</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>重新绑定按键</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>打开此游戏的保险库。保险库中包含游戏过程中自动创建的存档。</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>我同意</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>错误：无法加载服务条款。</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>服务条款</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>你即将退出。</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>是否用当前存档覆盖卡带中的存档？
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>固件地址不是安全（https）地址。</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>无法下载固件：%1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>固件映像大于任何读卡器的固件。</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>无法将固件保存到临时文件：%1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>备份游戏</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>上传自制游戏</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>备份存档</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>上传存档</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>将游戏数据安全地存档到电脑上，为你的游戏收藏制作数字副本。游戏文件可用于你选择的模拟器。

提示：本应用会运行数据完整性测试，确保你得到的是卡带内容的准确副本。</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>用其他文件覆盖卡带中的游戏数据。请先在外部模拟器中测试，确保要写入的游戏文件有效。

提示：把你的自制游戏传输到卡带上，在原装硬件上游玩。</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>将存档数据的副本从卡带传输到电脑。之后你可以备份存档文件，或用外部程序编辑它。

提示：先把存档传输到电脑，更换电池后再安全地传回卡带。</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>将存档数据的副本从电脑传输到卡带，从上次离开的地方继续游戏。

提示：使用外部程序触发游戏内事件或自定义游戏玩法。</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>固件已更新</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>你的设备固件已成功更新。</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>固件更新失败</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>无法完成固件更新。请重试。</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>固件映像与其摘要不符，因此未向读卡器写入任何内容。</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>无法解密固件映像，因此未向读卡器写入任何内容。</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>更新清单中没有适用于此读卡器及其电路板版本的固件，因此未向读卡器写入任何内容。</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>读卡器的电路板版本未知，因此未向读卡器写入任何内容。</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>存档备份失败</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>无法在保险库文件夹 %1 中保存存档副本。存档本身未被更改；请检查该文件夹是否可写以及磁盘是否有空间。</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>此版本不提供固件更新。</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>自定义常规设置，打造个性化的使用体验。</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>配置 Vistrel“数据”部分中传输的处理方式。</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>首选语言</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>用于更改 Vistrel 软件的显示语言。需要重新启动应用程序，才能在整个应用程序中更新语言。</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>自动保存到卡带</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>当你在游戏中存档，或游戏在内部修改存档时，你的 Tessik 设备会自动将存档写入卡带。此功能仍在开发中。</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>FPS 计数器</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>显示当前游戏的实时帧率（FPS）。</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>像素完美模式</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>启用后，游戏将以整数倍缩放显示，使像素精确地按原始尺寸的整数倍呈现。这样可以消除画面瑕疵，保留复古游戏的原汁原味，但会占用部分屏幕空间。</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>启用详细调试日志（需要重新启动）</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>启用后，Vistrel 软件会输出更详细的日志，帮助诊断问题。此设置适用于排查故障，不需要时应将其关闭。</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>启用倒带</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>启用倒带功能，让你在游戏过程中回到之前的时刻。可用于纠正失误，或在不重新开始的情况下尝试不同的游戏路线。</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>启用快进</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>启用后，你可以加快游戏速度，以便更轻松地跳过节奏较慢的部分或快速浏览菜单。</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>启用软复位</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>启用软复位功能，让你无需关闭模拟即可快速重置游戏。可用于快速重新开始游戏或返回主菜单。</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>启用画中画</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>启用画中画（PiP）模式，让你在小窗口中查看游戏。便于同时处理多项任务。</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>启用即时存档</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>启用即时存档，让你可以随时保存和读取游戏进度。可用于保留进度或快速重试困难的部分。</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>始终显示控制栏</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>启用后，游戏过程中模拟控制栏将始终可见。禁用后，控制栏会在几秒钟无操作后自动隐藏。</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>重新播放应用导览</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>启用后，下次启动应用程序时将显示应用导览。导览结束后，此设置会自动禁用。</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>照片缩放</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>将 GB Camera 保存的照片缩放到指定尺寸。</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>在存档文件中包含 RTC 数据</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>启用后，如果游戏支持，Vistrel 会将实时时钟（RTC）数据添加到存档文件中，从而准确保留与时间相关的事件。请注意，这会增大文件体积，并可能导致其与其他软件不兼容。</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>写入后校验存档</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>启用此设置后，Vistrel 会在存档写入卡带后检查存档文件是否完好，确保你的游戏进度已安全保存。</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>校验存档是否正确读取</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>启用此设置后，Vistrel 会多次从卡带读取存档文件并检查其中的差异，以防止数据损坏。</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>校验自制游戏文件完整性</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>此设置使 Vistrel 在将自制游戏传输到卡带后确认其完整性，确保没有问题影响你的作品。</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>打开日志目录</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>不支持的图形硬件</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>你的图形硬件不满足最低要求。

此应用需要 OpenGL 3.2 或更高版本（或 OpenGL ES 2.0+）。
请确保你的显卡驱动程序为最新版本。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>有可用的应用更新</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Vistrel 有新版本可用。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>有可用的设备更新</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>你的 Tessik 设备有可用的固件更新。</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>存档未写入</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>游戏存档无法写入卡带，因此卡带上的存档未被更改。游戏存档已保存在保险库中：%1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>游戏存档未能完整写入卡带，因此卡带上现在可能是只写入了一半的存档。游戏存档已保存在保险库中：%1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>主菜单</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>在游玩游戏、传输数据或查看更多信息之间进行选择。</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>游玩标签页</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>了解有关游戏的更多信息，或在应用内置模拟器中畅玩。</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>开始游玩</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>启动应用内置模拟器，获得原汁原味的精准体验。</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Vistrel 设置</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>调整各项参数，打造属于你自己的应用。</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>存档保险库</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>查看和管理&lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;存档保险库&lt;/a&gt;中自动创建的存档。</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>设备切换</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>在连接到同一台电脑的多台 Tessik 设备之间切换。</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>假卡检测</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>已针对一些最常见的假卡特征对你的卡带进行了分析。</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>数据标签页</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>备份、传输和管理正版或自制游戏的游戏数据与存档数据。</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>备份存档</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>为你的存档数据创建数字副本。</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>开始备份</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>开始归档存档数据。</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>游戏已停止响应</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>游戏已停止响应，现已停止。卡带上的存档和保险库中的副本均保持原样。请关闭 Vistrel 并重新打开后再游玩。</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>游戏存档无法写入卡带，因此卡带上的存档未被更改。也无法确认保险库中有其副本：%1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>游戏存档未能完整写入卡带，因此卡带上现在可能是只写入了一半的存档。也无法确认保险库中有其副本：%1</translation>
    </message>
</context>
</TS>
