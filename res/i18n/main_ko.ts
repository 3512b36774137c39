<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>저작권 고지</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>소프트웨어 사용권 계약</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel 및 Tessik은 Corvane의 상표입니다.&lt;br&gt;All rights reserved.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>소프트웨어 라이선스</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>펌웨어</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Vistrel 둘러보기에 오신 것을 환영합니다!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>앱의 주요 기능을 몇 가지 살펴보겠습니다.

추신: 지금 둘러보기를 건너뛰면 다시 안내하지 않습니다.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>둘러보기 건너뛰기</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>둘러보기 종료</translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation>베타</translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation>알 수 없는 제목</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>이 카트리지는 데이터베이스에 없어서 설명을 표시할 수 없습니다. 아래 링크로 티켓을 열어 주시면 게임 정보를 데이터베이스에 추가하겠습니다. 직접 만든 홈브루 게임이라도 아트워크를 여기에 표시하고 싶다면 언제든지 연락해 주세요.</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>카트리지 정보 제출</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>미발매</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>알 수 없는 개발사</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>정품 카트리지</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>비정품 카트리지</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>인식할 수 없는 카트리지</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>읽기 전용 카트리지</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>재기록 가능 카트리지</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>팁: GB Camera를 웹캠으로 사용하는 방법은</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>이 튜토리얼에서 확인하세요</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>카트리지가 제대로 꽂혀 있고 단자가 깨끗한지 확인하세요.
작업이 진행되는 동안에는 카트리지를 빼지 마세요.</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>카트리지를 꽂아 주세요</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>치트 코드</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>미리 정의된 치트를 켜거나 인터넷에서 찾은 치트를 사용해 능력과 게임 메커니즘부터 음향 효과까지 플레이 방식을 바꿔 보세요. 치트를 사용하는 동안 카트리지의 세이브가 덮어쓰이지 않도록 자동 저장을 꺼 두세요.</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>플레이어</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>활성</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>자세히 알아보기</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>코어 (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>사용자 지정 코어 불러오기</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>코어 파일을 사용자 지정 코어 폴더에 복사할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>코어를 다운로드하지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>쓰기용으로 파일을 열지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>zip 파일을 열지 못했습니다</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>아카이브에 코어 라이브러리가 없습니다</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>다운로드 오류</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>지원 기능</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>카트리지 자동 저장</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>에뮬레이터 설정</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>치트</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>업적 지원</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>셰이더</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>진동</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>이 리더용 내장 코어가 없습니다.</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>파일 %1이(가) 내장 코어를 가로막고 있으며 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>내장 코어를 %1에 기록하지 못했습니다. 폴더에 쓸 수 있는지, 디스크가 가득 차지 않았는지 확인하세요.</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>내장 코어 %1을(를) 읽을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>공식 지원</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>대체 코어</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>코어 선택</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Tessik 장치의 에뮬레이션 코어를 변경할 수 있습니다. 온라인에서 코어를 다운로드하거나 직접 코어를 제공할 수 있지만, Corvane이 완전히 지원하여 모든 기능의 호환성을 보장하는 코어는 일부뿐이라는 점을 기억하세요.</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>사용자 지정 코어</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>내 코어</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>지원 시스템</translation>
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
        <translation>사용자 치트</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>나만의 치트 추가...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>사용자 치트를 쓰려면 게임 데이터베이스에 있는 게임이 필요합니다.</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>설명...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>코드...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>데이터 흐름:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> 기본값</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>검색...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>조이스틱 데드존</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>모드</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>선형</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>원형</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>스케일</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>불러오기 실패</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>세이브 데이터 무결성 검사에 실패했습니다!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>읽을 때마다 세이브 데이터가 다르게 나타납니다. 카트리지 단자를 청소한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>시계 쓰기 실패</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>세이브 데이터는 기록되었지만 카트리지 시계를 설정하지 못했습니다. 카트리지 단자를 청소한 후 세이브를 다시 기록하세요.</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>게임 데이터 무결성 검사에 실패했습니다!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel이 예상 게임 데이터와 백업한 데이터 사이의 불일치를 발견했습니다. 정확한 결과를 위해 카트리지 단자를 청소한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>세이브 데이터 무결성 검사에 실패했습니다!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>카트리지에 기록한 세이브 데이터가 다시 읽은 데이터와 일치하지 않습니다. 일관성을 위해 카트리지 단자를 청소한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>카트리지 연결이 불안정합니다!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel이 접촉 불량을 발견했습니다. 더 정확한 결과를 위해 카트리지 단자를 청소하고 카트리지를 제대로 다시 꽂은 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>홈브루 업로드 명령에 실패했습니다!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>홈브루 업로드 명령을 시작하는 중 오류가 발생했습니다. 앱을 다시 시작하고 Tessik 기기를 다시 연결하세요. 문제가 계속되면 지원팀에 문의하세요.</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>빈 파일이 제공되었습니다!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> 업로드하려는 홈브루 게임의 크기가 0바이트인 것으로 Vistrel이 감지했습니다. 업로드하려는 데이터가 올바른지 확인하세요.</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>리더 포트를 다른 프로그램이 사용 중입니다</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>기기 연결이 끊어졌습니다</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>세이브 기록이 중단됨</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>게임 세이브를 카트리지에 기록하는 동안 리더가 응답하지 않거나 분리되어, 카트리지에 절반만 기록된 세이브가 남아 있을 수 있습니다. 최신 세이브는 보관함에 보관되어 있습니다: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>펄스</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>스트로브</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>홈브루 카트리지 지우기에 실패했습니다!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel이 홈브루 카트리지의 내용을 지우지 못했습니다. 카트리지 단자를 청소한 후 다시 시도하세요. 문제가 계속되면 지원팀에 문의하세요.</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>홈브루 카트리지 데이터 무결성 검사에 실패했습니다!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>카트리지는 지워졌지만 기록한 데이터가 다시 읽은 데이터와 일치하지 않습니다. 일부 홈브루 카트리지에서 이 문제가 발생할 수 있습니다. 실제 콘솔이나 Vistrel 앱에서 테스트해 게임을 플레이할 수 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>기록한 게임 데이터 무결성 검사에 실패했습니다</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>읽은 데이터가 기록한 데이터와 일치하지 않습니다.</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>홈브루 카트리지 지우기에 실패했습니다!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel이 홈브루 카트리지의 내용을 지우지 못했습니다. 카트리지 단자를 청소한 후 다시 시도하세요. 문제가 계속되면 지원팀에 문의하세요.</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>세이브 쓰기 실패</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>기기에 세이브 쓰기 명령을 보내지 못했습니다.</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>LED 효과</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>아래 옵션 중 하나를 골라 기기의 LED 표시등 상태를 설정하세요. 표시등을 계속 켜 두려면 ‘켜짐’을, 끄려면 ‘꺼짐’을 선택하세요. 펄스와 스트로브는 곧 제공될 예정입니다.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>사용 가능한 다른 리더가 없습니다. shop.corvane.com에서 컬렉션을 늘려 보세요.</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>더 보기</translation>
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
        <translation>그래픽 하드웨어가 최소 요구 사항을 충족하지 않습니다:

%1
OpenGL 세부 정보:
버전: %2
렌더러: %3
공급업체: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>게임을 불러오지 못했습니다! 게임을 실행할 수 없습니다. 카트리지가 깨끗한지 확인하세요.</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>세이브 데이터를 불러오지 못했습니다! 코어가 세이브 데이터를 불러오지 못했습니다.</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>ROM 무결성 검사에 실패했습니다. 계속 불러오시겠습니까?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>세이브 크기 불일치가 감지되었습니다. 계속 불러오시겠습니까?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>게임을 불러오지 못했습니다! 선택한 코어는 이 카트리지의 시스템을 지원하지 않습니다. 설정에서 다른 코어를 선택하세요.</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>저장 실패</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>불러오기 실패</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>삭제 실패</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>상태 저장됨</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>슬롯 %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>상태 불러옴</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>상태 삭제됨</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>슬롯 %1: %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  셰이더 설치...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>입력 &amp; 보조 장치</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>코어</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>기본 하드웨어 선택을 구성합니다.</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>컨트롤러 및 컨트롤러 진동 설정을 구성합니다.</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>코어 설정</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>빨리 감기 속도 배율 (다시 사용 설정 필요)</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>되감기 버퍼 크기 (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>되감기 단위</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>되감기 속도</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>고충실도 모드</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>RTC 배터리 상태 에뮬레이션</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>게임패드 진동</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>게임 내 저장 확인</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>빨리 감기 속도가 2배를 넘으면 &apos;카트리지에 자동 저장&apos; 기능과 함께 사용할 때 예기치 않은 버그가 발생할 수 있습니다. 빨리 감기 버튼을 클릭하여 기능을 껐다가 다시 켜야 합니다.</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>되감기 버퍼에 예약할 메모리 양(MB)입니다. 버퍼가 클수록 더 긴 되감기 기록을 사용할 수 있지만 시스템이 불안정해질 수도 있습니다.</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>N 프레임마다 상태를 저장합니다. 값이 높을수록 메모리를 적게 사용하지만 되감기의 정밀도가 떨어집니다.</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>되감기 애니메이션의 재생 속도를 조절합니다. 값이 높을수록 빠릅니다.</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>고충실도 모드를 사용하여 오디오와 비디오를 원래 하드웨어에 가까운 속도로 실행합니다. CPU 사용량이 늘어나므로 프레임 속도가 낮아지면 이 기능을 끄세요.</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>이 설정이 &apos;사용&apos;이면 앱 내 에뮬레이터가 카트리지 배터리 상태(방전/방전 안 됨)를 그대로 따릅니다. 카트리지 배터리가 방전되었지만 에뮬레이션된 게임에서 시간 기반 이벤트를 계속 이용하고 싶다면 이 옵션을 &apos;사용 안 함&apos;으로 두세요.</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>지원하는 게임에서 진동을 사용합니다. 호환성을 높이려면 Game Boy Player Rumble도 사용하도록 설정하세요.</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>게임 중 저장 데이터 무결성 검사를 사용합니다. 이 기능은 아직 베타 버전이므로 일부 게임에서는 작동하지 않을 수 있습니다.</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>1프레임마다 (가장 부드러움)</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>6프레임마다 (가장 부정확)</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>%1프레임마다</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>사용 안 함</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>경고! 기기 연결을 끊지 마세요.</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>업데이트하는 동안 기기 연결을 끊거나 전원을 끄지 마세요. 업데이트 중에는 LED가 꺼집니다. 중단되면 기기를 사용할 수 없게 되고 보증이 무효화됩니다. 이 메시지에 동의하면 이 지침을 이해했음을 확인하는 것입니다.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>업데이트 중...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>최대 1분 정도 걸릴 수 있습니다.
기기 연결을 끊지 마세요.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>작동하지 않나요?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>팁: 카트리지 단자의 먼지 때문에 읽기가 실패하는 경우가 많습니다. 단자를 살살 닦은 후 카트리지를 다시 꽂으세요.</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>단자 청소 방법</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>플레이</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>일시 정지/재개</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>다시 시작</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>빨리 감기</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>되감기</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>전체 화면</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>마우스 입력에는 미리 설정된 매핑이 사용됩니다. 마우스를 움직이고 왼쪽/오른쪽 클릭으로 입력을 테스트하세요. 입력이 반응하지 않으면 게임이 마우스 조작을 지원하는지 확인하세요.</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>라이트건 입력에는 미리 설정된 마우스 매핑이 사용됩니다. 조준: 마우스 이동. 방아쇠: 왼쪽 클릭. 커서: 오른쪽 클릭. 일시 정지: 가운데 클릭. 터보: 왼쪽 + 오른쪽 클릭. 입력이 반응하지 않으면 게임이 라이트건 조작을 지원하는지 확인하세요.</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Vistrel 소프트웨어에는 대부분의 게임패드에 맞게 미리 설정된 매핑이 포함되어 있습니다. 컨트롤러나 키보드의 버튼을 눌러 테스트해 보세요.</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>도움이 필요하신가요?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>컨트롤</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>다시 지정 취소</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>키 다시 지정</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>%1 계정으로 &lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;로그인&lt;/a&gt;하세요.</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>%1에 로그인</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>사용자 이름</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>%1 계정이 없으신가요?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;가입하기&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>사용자 이름 또는 비밀번호가 올바르지 않습니다. 로그인 정보를 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Discord 인증에 실패했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>이 버전의 Vistrel에서는 Discord를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>인증 실패</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>하드코어 모드(에뮬레이터 다시 시작 필요)</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>앙코르 모드(에뮬레이터 다시 시작 필요)</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>순위표 알림 표시</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>순위표 추적기 표시</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>진행률 표시기 표시</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>도전 표시기 표시</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>치트, 되감기, 상태 저장, 슬로 모션을 끕니다. 하드코어 모드에서 달성한 업적에는 별도의 표시가 붙으므로, 에뮬레이터 보조 기능 없이 이룬 성과를 다른 사람에게 보여 줄 수 있습니다.</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>이미 달성한 업적을 다시 활성화하여 한 번 더 경험할 수 있습니다. 참고: 포인트는 다시 지급되지 않습니다.</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>순위표 관련 알림을 알림 영역에 표시합니다.</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>순위표 추적기를 알림 영역에 표시합니다.</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>업적을 추적하는 동안 알림 영역에 진행률 표시기를 표시합니다.</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>업적에 도전하는 동안 알림 영역에 도전 표시기를 표시합니다.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>연동</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Vistrel 경험에 새로운 차원을 더해 보세요! 게임 세션을 원하는 대로 바꾸고 더 풍성하게 만들어 주는 연동 기능이 계속 늘어나고 있습니다. 아래에서 사용 가능한 옵션을 확인하고 원하는 것(또는 전부)을 사용해 보세요.</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Vistrel을 RA 계정과 연결하고 좋아하는 클래식 게임에서 업적을 달성해 보세요.</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Vistrel을 Discord 계정과 연결하고 지금 플레이 중인 게임을 친구들과 공유하세요!</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>무결성 검사에 실패했습니다!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>이 카트리지의 무결성을 확인할 수 없습니다. 그래도 계속하시겠습니까? 게임이 제대로 실행되거나 저장되지 않을 수 있습니다.

카트리지를 청소한 후 기기에 다시 꽂아 보세요.
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>권한이 거부되었습니다. 기기를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>일반 사용자가 직렬 포트에 접근할 수 있도록 Linux 시스템을 설정하세요.</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Tessik 기기를 설정하려면</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>튜토리얼</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>문서를 참고하세요.</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>무결성 검사에 실패했습니다!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Tessik 기기가 카트리지를 제대로 읽지 못했습니다. 카트리지가 깨끗한지 확인한 후 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>세이브가 카트리지에 기록되지 않았습니다. 이전 세이브는 보관함에 있습니다</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>백업 완료</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>파일을 만들었습니다: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>백업 실패</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>카트리지에서 게임 데이터를 읽지 못했습니다.</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>쓰기 완료</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>게임을 기록했습니다: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>쓰기 실패</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>카트리지에 게임 데이터를 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>세이브 백업 완료</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>세이브 백업 실패</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>카트리지에서 세이브 데이터를 읽지 못했습니다.</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>세이브 복원됨</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>세이브를 기록했습니다: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>세이브 복원 실패</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>카트리지에 세이브 데이터를 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>알 수 없는 제목</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>제목</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[체크섬 없음]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>게임 데이터 체크섬</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>리더 사용 중</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>리더가 다른 작업을 하고 있습니다. 작업이 끝나면 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>폴더에서 보기</translation>
    </message>
    <message>
        <source>START</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>카트리지에서 데이터를 읽었지만 파일 &quot;%1&quot;을(를) 쓸 수 없습니다: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>모든 파일 (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>SAV 파일 (*.sav);;SRAM 파일 (*.srm);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>게임보이 어드밴스 파일 (*.gba);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>슈퍼 닌텐도 세이브 파일 (*.srm);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>슈퍼 닌텐도 파일 (*.sfc);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>게임보이 세이브 파일 (*.sav);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>게임보이/게임보이 컬러 파일 (*.gb *.gbc);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>게임보이 파일 (*.gb);;게임보이 컬러 파일 (*.gbc);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>일반 세이브 파일 (*.sav);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>바이너리 아카이브 (*.bin);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>START</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Corvane 암호화 파일 (*%1);;일반 세이브 파일 (*.sav);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>게임 데이터</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>파일을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>파일 &quot;%1&quot;을(를) 열 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>파일이 너무 큽니다</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>선택한 파일은 %0(으)로, 이 리더의 어떤 카트리지에도 담을 수 없는 크기입니다(%1).</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>경고: 선택한 파일이 너무 큽니다!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>선택한 파일은 %0이지만 기기의 메모리는 %1(으)로 보고됩니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>세이브 파일을 복호화할 수 없습니다</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>이 파일은 다른 리더에서 기록되었거나 손상되었습니다. 카트리지의 세이브는 변경되지 않았습니다.</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>파일이 비어 있습니다</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>파일 &quot;%1&quot;이(가) 비어 있습니다. 카트리지에 아무것도 기록하지 않았습니다.</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>세이브 파일이 너무 작습니다</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>선택한 파일의 크기는 %0, 카트리지의 세이브 메모리는 %1입니다. 카트리지에 아무것도 기록하지 않았습니다.</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>카트리지가 데이터를 보내지 않았습니다</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>%2 중 %1만 저장되었습니다</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>여러 인스턴스가 감지되었습니다!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>이 컴퓨터에서 소프트웨어의 다른 인스턴스가 실행 중인 것 같습니다. 이 인스턴스를 종료합니다.</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>ESC 키를 눌러 에뮬레이션 종료</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>게임 불러오는 중...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>게임 기록 중...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>세이브 불러오는 중...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>세이브 기록 중...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>카트리지 준비 중...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>준비 중...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>카트리지 준비 중... (잠시 걸릴 수 있습니다)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>마무리 중...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>TAB 키를 눌러 마우스 캡처 모드 종료</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>플레이</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>데이터</translation>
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
        <translation>설정</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>새로운 기능</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>지원</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>의견 보내기</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>버그 신고</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>보관함</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>모두 지우기</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>알림 없음</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>방금</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>%1분 전</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>%1시간 전</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>%1일 전</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>게임 백업</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>홈브루 업로드</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>세이브 백업</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>세이브 업로드</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>사진 갤러리</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>게임보이 카메라에서 사진 %1장을 찾았습니다.</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>게임보이 카메라에서 사진 1장을 찾았습니다.</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>게임보이 카메라에서 사진을 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>사진을 저장할 폴더 선택</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>사진이 저장되지 않았습니다</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>이 사진들을 %1에 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>경고: 영구 삭제</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>게임보이 카메라의 모든 사진이 영구적으로 삭제됩니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>게임보이 카메라의 사진을 클릭 두 번으로 PC에 옮기세요. 이미지는 128x112 픽셀 PNG로 저장됩니다. 크기 조정 기능으로 확대할 수 있습니다.

카메라 소프트웨어에서 한 장씩 지우지 않고 카메라의 모든 사진을 간편하게 지우려면 아래의 삭제 버튼을 사용하세요.</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>사진 갤러리</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>데이터 그리드:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>종료하려고 합니다.</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>정말 종료하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>놓칠 수 있음</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>진행</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>승리 조건</translation>
    </message>
    <message>
        <source>points</source>
        <translation>포인트</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>플레이어의 %1%가 이 업적을 달성했습니다</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>업적 %2개 중 %1개, 포인트 %4점 중 %3점을 획득했습니다.</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>지원되지 않음</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>진행 중인 도전</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>잠김</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>잠금 해제됨</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>업적 %2개 중 %1개, 포인트 %4점 중 %3점을 획득했습니다.</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
하드코어 모드가 켜져 있습니다. 치트, 되감기, 상태 저장, 슬로 모션을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>업적 %1개를 모두 달성하고 포인트 %2점을 획득했습니다.</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>순위표 도전 시작: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>순위표 도전 실패: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>순위표 도전 기록 제출: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>제출됨: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>코어 %1이(가) 시작하는 동안 충돌했거나 응답을 멈췄습니다.</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>코어 %1은(는) 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>코어 %1을(를) 불러올 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>내장 코어를 불러올 수 없습니다: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>이 리더에 선택된 코어가 없습니다.</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>대신 내장 코어를 사용합니다.</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>세이브 크기 불일치</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>에뮬레이터 코어가 보고하는 세이브 크기가 카트리지에서 감지한 크기와 다릅니다.

카트리지의 원본 세이브는 보관함에 백업되지만, 계속하면 사용할 수 없는 세이브가 만들어질 수 있습니다.

계속하시겠습니까?
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>슬롯 %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>비어 있음</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>상태 저장</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>상태 불러오기</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>상태 삭제</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>상태 저장 폴더를 만들지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>상태를 직렬화하지 못했습니다</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>슬롯 %1에 저장된 상태가 없습니다</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>상태를 불러오지 못했습니다</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>상태를 삭제하지 못했습니다</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>잘못된 슬롯 번호</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>불러온 게임이 없습니다</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>상태를 저장할 공간이 부족합니다</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>저장된 상태가 손상되어(크기가 잘못됨) 불러오지 않았습니다</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>완벽해요, 강력 추천!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>최고예요, 꼭 해 봐야 할 게임!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>훌륭해요, 여러 번 다시 하고 싶어요.</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>처음부터 끝까지 플레이할 때 가장 재미있어요.</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>좋아요, 해 볼 만해요.</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>재미있지만 아쉬운 점도 있어요.</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>우리의 최애 게임은 아니에요.</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>검색 중...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Tessik 기기를 찾고 있습니다.
기기가 연결되어 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>작동하지 않나요?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>치트 코드</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>코어를 불러오지 못했습니다. 올바른 코어를 불러오세요.</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>코어 불러오기 실패</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>내장 코어 사용됨</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>게임</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>코어 선택</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>에뮬레이터</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>연동</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>컨트롤</translation>
    </message>
</context>
<context>
    <name>SettingsWindowButtonGroup</name>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>기본값 복원</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>키 다시 지정</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>중지</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>이 게임의 보관함을 엽니다. 보관함에는 게임하는 동안 만들어진 자동 저장 파일이 들어 있습니다.</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>거부</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>동의</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>오류: 서비스 약관을 불러올 수 없습니다.</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>서비스 약관</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>종료하려고 합니다.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>카트리지의 현재 세이브를 덮어쓰시겠습니까?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>펌웨어 주소가 안전한(https) 주소가 아닙니다.</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>펌웨어를 다운로드하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>펌웨어 이미지가 어떤 리더의 펌웨어보다도 큽니다.</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>펌웨어를 임시 파일에 저장하지 못했습니다: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>게임 백업</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>홈브루 업로드</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>세이브 백업</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>세이브 업로드</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>게임 데이터를 컴퓨터에 안전하게 보관해 게임 컬렉션의 디지털 사본을 만드세요. 게임 파일은 원하는 에뮬레이터에서 사용할 수 있습니다.

팁: 이 앱은 데이터 무결성 테스트를 실행해 카트리지 내용을 정확하게 복제했는지 확인합니다.</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>카트리지의 게임 데이터를 다른 파일로 덮어씁니다. 기록할 게임 파일이 올바른지 먼저 외부 에뮬레이터에서 테스트하세요.

팁: 홈브루 게임을 카트리지로 옮겨 실제 하드웨어에서 플레이해 보세요.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>세이브 데이터 사본을 카트리지에서 컴퓨터로 옮깁니다. 그런 다음 세이브 파일을 백업하거나 외부 프로그램으로 편집할 수 있습니다.

팁: 세이브를 컴퓨터로 옮기고 배터리를 교체한 다음 카트리지로 안전하게 되돌리세요.</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>세이브 데이터 사본을 컴퓨터에서 카트리지로 옮겨 멈췄던 곳부터 바로 게임을 이어 가세요.

팁: 외부 프로그램으로 게임 내 이벤트를 일으키거나 게임플레이를 바꿔 보세요.</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>펌웨어 업데이트됨</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>기기 펌웨어가 업데이트되었습니다.</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>펌웨어 업데이트 실패</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>펌웨어 업데이트를 완료하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>펌웨어 이미지가 다이제스트와 일치하지 않아 리더에 아무것도 기록되지 않았습니다.</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>펌웨어 이미지를 복호화할 수 없어 리더에 아무것도 기록되지 않았습니다.</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>업데이트 매니페스트에 이 리더와 해당 보드 리비전용 펌웨어가 없어 리더에 아무것도 기록되지 않았습니다.</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>리더의 보드 리비전을 알 수 없어 리더에 아무것도 기록되지 않았습니다.</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>세이브 백업 실패</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>보관함 폴더 %1에 세이브 사본을 저장하지 못했습니다. 세이브 자체는 변경되지 않았습니다. 폴더에 쓸 수 있는지, 디스크에 공간이 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>이 빌드에서는 펌웨어 업데이트를 사용할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>일반 설정을 사용자에 맞게 바꿔 나만의 환경을 만드세요.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>데이터</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Vistrel의 데이터 섹션에서 전송을 처리하는 방식을 설정합니다.</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>기본 언어</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Vistrel 소프트웨어가 표시되는 언어를 바꿀 수 있습니다. 애플리케이션 전체에 언어를 적용하려면 애플리케이션을 다시 시작해야 합니다.</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>카트리지에 자동 저장</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>게임 안에서 저장하거나 게임이 내부적으로 세이브를 변경하면 Tessik 기기가 세이브를 자동으로 카트리지에 기록합니다. 이 기능은 아직 개발 중입니다.</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>FPS 카운터</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>플레이 중인 게임의 현재 초당 프레임 수(FPS)를 표시합니다.</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>픽셀 퍼펙트 모드</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>사용하면 게임을 정수 배율로 확대해 픽셀이 원래 크기의 정확한 배수로 표시되도록 합니다. 화면 공간이 조금 줄어드는 대신 그래픽 왜곡이 없어지고 레트로 게임 본연의 모습이 유지됩니다.</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>상세 디버그 로그 사용(다시 시작 필요)</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>사용하면 Vistrel 소프트웨어가 문제 진단에 도움이 되는 더 자세한 로그를 남깁니다. 문제 해결에 유용한 설정이며 필요하지 않을 때는 꺼 두는 것이 좋습니다.</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>되감기 사용</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>되감기 기능을 켜서 플레이 중에 시간을 되돌릴 수 있게 합니다. 실수를 바로잡거나 처음부터 다시 하지 않고 다른 진행 경로를 시험해 볼 때 유용합니다.</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>빨리 감기 사용</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>사용하면 게임 진행 속도를 높여 느린 구간을 건너뛰거나 메뉴를 빠르게 이동할 수 있습니다.</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>소프트 리셋 사용</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>소프트 리셋 기능을 켜서 에뮬레이션을 끄지 않고도 게임을 빠르게 리셋할 수 있게 합니다. 게임을 빠르게 다시 시작하거나 메인 메뉴로 돌아갈 때 유용합니다.</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>PIP(화면 속 화면) 사용</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>PIP(화면 속 화면) 모드를 켜서 게임을 작은 창으로 볼 수 있게 합니다. 여러 작업을 동시에 할 때 유용합니다.</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>상태 저장 사용</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>상태 저장을 켜서 언제든지 게임 진행 상황을 저장하고 불러올 수 있게 합니다. 진행 상황을 보존하거나 어려운 구간을 빠르게 다시 시도할 때 유용합니다.</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>컨트롤 항상 표시</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>사용하면 플레이 중에 에뮬레이션 컨트롤 바가 항상 보입니다. 사용하지 않으면 몇 초 동안 입력이 없을 때 컨트롤이 자동으로 숨겨집니다.</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>앱 둘러보기 다시 보기</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>사용하면 다음에 애플리케이션을 시작할 때 앱 둘러보기가 표시됩니다. 둘러보기가 끝나면 이 설정은 자동으로 꺼집니다.</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>사진 크기 조정</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>GB Camera로 저장한 사진을 지정한 크기로 조정합니다.</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>세이브 파일에 RTC 데이터 포함</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>사용하고 게임이 지원하면 Vistrel이 실시간 시계(RTC) 데이터를 세이브 파일에 추가합니다. 이렇게 하면 시간에 따른 이벤트가 정확하게 보존됩니다. 파일 크기가 커지고 다른 소프트웨어와 호환되지 않을 수 있다는 점에 유의하세요.</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>기록 후 세이브 검증</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>이 설정을 켜면 Vistrel이 카트리지에 기록한 뒤 세이브 파일이 손상되지 않았는지 확인합니다. 게임 진행 상황이 안전하게 저장되었음을 보장합니다.</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>세이브를 올바르게 읽었는지 검증</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>이 설정을 켜면 Vistrel이 카트리지에서 세이브 파일을 여러 번 읽고 차이가 있는지 검토하여 데이터 손상을 막습니다.</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>홈브루 파일 무결성 검증</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>이 설정을 켜면 Vistrel이 홈브루 게임을 카트리지로 전송한 뒤 무결성을 확인하여 작업물에 문제가 없는지 확인합니다.</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>사용 안 함</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>로그 폴더 열기</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>지원되지 않는 그래픽 하드웨어</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>그래픽 하드웨어가 최소 요구 사항을 충족하지 않습니다.

이 앱에는 OpenGL 3.2 이상(또는 OpenGL ES 2.0 이상)이 필요합니다.
그래픽 드라이버가 최신인지 확인하세요.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>앱 업데이트 가능</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Vistrel의 새 버전이 있습니다.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>기기 업데이트 가능</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>Tessik 기기용 펌웨어 업데이트가 있습니다.</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>세이브가 기록되지 않았습니다</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>게임 세이브를 카트리지에 기록하지 못해 카트리지의 세이브는 변경되지 않았습니다. 게임 세이브는 보관함에 보관되어 있습니다: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>게임 세이브를 카트리지에 끝까지 기록하지 못해, 카트리지에 절반만 기록된 세이브가 남아 있을 수 있습니다. 게임 세이브는 보관함에 보관되어 있습니다: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>메인 허브</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>게임 플레이, 데이터 전송, 추가 정보 보기 중에서 선택하세요.</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>플레이 탭</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>게임에 대해 더 알아보거나 앱 내 에뮬레이터로 플레이해 보세요.</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>플레이 세션 시작</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>앱 내 에뮬레이터를 실행해 원작 그대로의 정확한 경험을 즐기세요.</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Vistrel 설정</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>설정을 조정해 앱을 나에게 맞게 바꿔 보세요.</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>세이브 보관함</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>&lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;세이브 보관함&lt;/a&gt;에 자동으로 만들어진 세이브를 확인하고 관리하세요.</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>기기 전환</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>같은 컴퓨터에 연결된 여러 Tessik 기기 중에서 선택하세요.</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>위조품 감지</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>카트리지에서 가장 흔한 위조 징후 몇 가지를 분석했습니다.</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>데이터 탭</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>정품 및 홈브루 게임 데이터와 세이브 데이터를 백업하고 전송하고 관리하세요.</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>세이브 백업</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>세이브 데이터의 디지털 사본을 만드세요.</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>백업 시작</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>세이브 데이터 보관을 시작하세요.</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>게임이 응답하지 않습니다</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>게임이 응답하지 않아 중지되었습니다. 카트리지의 세이브와 보관소의 사본은 그대로 유지됩니다. 플레이하려면 Vistrel을 닫았다가 다시 여세요.</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>게임 세이브를 카트리지에 기록하지 못해 카트리지의 세이브는 변경되지 않았습니다. 보관함에서도 사본을 확인할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>게임 세이브를 카트리지에 끝까지 기록하지 못해, 카트리지에 절반만 기록된 세이브가 남아 있을 수 있습니다. 보관함에서도 사본을 확인할 수 없습니다: %1</translation>
    </message>
</context>
</TS>
