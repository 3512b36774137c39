<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Copyright Notices</source>
        <translation>著作権表示</translation>
    </message>
    <message>
        <source>Software License Agreement</source>
        <translation>ソフトウェア使用許諾契約</translation>
    </message>
    <message>
        <source>Vistrel and Tessik are trademarks of Corvane.&lt;br&gt;All rights reserved.</source>
        <translation>Vistrel および Tessik は Corvane の商標です。&lt;br&gt;All rights reserved.</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>ソフトウェアライセンス</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
</context>
<context>
    <name>AppTour</name>
    <message>
        <source>Welcome to the Vistrel Tour!</source>
        <translation>Vistrel ツアーへようこそ!</translation>
    </message>
    <message>
        <source>Let’s check out some of the app’s main features.

P.S. If you choose to skip the tour now, you won’t be prompted to take it again.</source>
        <translation>アプリの主な機能をいくつか見ていきましょう。

P.S. ここでツアーをスキップすると、今後ツアーは表示されません。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Skip Tour</source>
        <translation>ツアーをスキップ</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>End Tour</source>
        <translation>ツアーを終了</translation>
    </message>
</context>
<context>
    <name>BetaLabel</name>
    <message>
        <source>beta</source>
        <translation>ベータ</translation>
    </message>
</context>
<context>
    <name>CartDetailsWidget</name>
    <message>
        <source>Unknown title</source>
        <translation>不明なタイトル</translation>
    </message>
    <message>
        <source>The description of this cartridge can’t be displayed since it’s not in our database. You can use the link below to open a ticket and we’ll add the game info to the database. Please feel free to contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed here.</source>
        <translation>このカートリッジはデータベースに登録されていないため、説明を表示できません。下のリンクからチケットを作成していただければ、ゲーム情報をデータベースに追加します。ご自身で制作したホームブリューゲームでも、ここにアートワークを表示したい場合はお気軽にお問い合わせください。</translation>
    </message>
    <message>
        <source>Submit cartridge information</source>
        <translation>カートリッジ情報を送信</translation>
    </message>
    <message>
        <source>Unreleased</source>
        <translation>未発売</translation>
    </message>
    <message>
        <source>Unknown developer</source>
        <translation>不明な開発元</translation>
    </message>
    <message>
        <source>Official cartridge</source>
        <translation>正規カートリッジ</translation>
    </message>
    <message>
        <source>Unofficial cartridge</source>
        <translation>非正規カートリッジ</translation>
    </message>
    <message>
        <source>Unrecognized cartridge</source>
        <translation>認識できないカートリッジ</translation>
    </message>
    <message>
        <source>Read-only cartridge</source>
        <translation>読み取り専用カートリッジ</translation>
    </message>
    <message>
        <source>Rewritable cartridge</source>
        <translation>書き換え可能なカートリッジ</translation>
    </message>
    <message>
        <source>Tip: Learn how to use your GB Camera as a webcam</source>
        <translation>ヒント: GB Camera を Web カメラとして使う方法を確認するには</translation>
    </message>
    <message>
        <source>with this tutorial</source>
        <translation>こちらのチュートリアルをご覧ください</translation>
    </message>
</context>
<context>
    <name>CartSearchPage</name>
    <message>
        <source>Make sure your cartridge is properly inserted and its pins are clean.
Do not remove the cartridge while any operation is running.</source>
        <translation>カートリッジが正しく差し込まれ、端子がきれいになっていることを確認してください。
操作の実行中はカートリッジを抜かないでください。</translation>
    </message>
    <message>
        <source>Please insert a cartridge</source>
        <translation>カートリッジを差し込んでください</translation>
    </message>
</context>
<context>
    <name>CheatCodesScreen</name>
    <message>
        <source>Cheat Codes</source>
        <translation>チートコード</translation>
    </message>
    <message>
        <source>Enable predefined cheats or use cheats from the internet to transform how you play, from abilities and mechanics to audio effects. Make sure you have autosave disabled so that your cartridge&apos;s save isn&apos;t overwritten while you&apos;re running cheats.</source>
        <translation>用意されたチートを有効にしたり、インターネットで見つけたチートを使ったりして、能力やゲームの仕組みからサウンド効果まで、遊び方を変えられます。チートの使用中にカートリッジのセーブが上書きされないよう、オートセーブを無効にしておいてください。</translation>
    </message>
</context>
<context>
    <name>ClickableLabel</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>ControlsWidget</name>
    <message>
        <source>Player</source>
        <translation>プレイヤー</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>CoreCardWidget</name>
    <message>
        <source>Active</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効にする</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Learn More</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Cores (*%1)</source>
        <translation>コア (*%1)</translation>
    </message>
    <message>
        <source>Load Custom Core</source>
        <translation>カスタムコアを読み込む</translation>
    </message>
    <message>
        <source>The core file could not be copied to the custom cores folder.</source>
        <translation>コアファイルをカスタムコアのフォルダーにコピーできませんでした。</translation>
    </message>
</context>
<context>
    <name>CoreDownloader</name>
    <message>
        <source>Failed to download core</source>
        <translation>コアのダウンロードに失敗しました</translation>
    </message>
    <message>
        <source>Failed to open file for writing</source>
        <translation>書き込み用にファイルを開けませんでした</translation>
    </message>
    <message>
        <source>Failed to open zip file</source>
        <translation>zipファイルを開けませんでした</translation>
    </message>
    <message>
        <source>No core library in the archive</source>
        <translation>アーカイブにコアライブラリがありません</translation>
    </message>
    <message>
        <source>Download Error</source>
        <translation>ダウンロードエラー</translation>
    </message>
</context>
<context>
    <name>CoreFeaturesWidget</name>
    <message>
        <source>Supported Features</source>
        <translation>対応機能</translation>
    </message>
    <message>
        <source>Cartridge Autosave</source>
        <translation>カートリッジへの自動セーブ</translation>
    </message>
    <message>
        <source>Emulator Settings</source>
        <translation>エミュレーター設定</translation>
    </message>
    <message>
        <source>Cheats</source>
        <translation>チート</translation>
    </message>
    <message>
        <source>Achievements Support</source>
        <translation>実績対応</translation>
    </message>
    <message>
        <source>Shaders</source>
        <translation>シェーダー</translation>
    </message>
    <message>
        <source>Rumble</source>
        <translation>振動</translation>
    </message>
</context>
<context>
    <name>CoreLibrary</name>
    <message>
        <source>There is no built-in core for this reader.</source>
        <translation>このリーダー用の内蔵コアはありません。</translation>
    </message>
    <message>
        <source>The file %1 is in the way of the built-in core and could not be removed.</source>
        <translation>ファイル %1 が内蔵コアの妨げになっており、削除できませんでした。</translation>
    </message>
    <message>
        <source>The built-in core could not be written to %1. Please check that the folder can be written to and that the disk is not full.</source>
        <translation>内蔵コアを %1 に書き込めませんでした。フォルダーに書き込めるか、ディスクがいっぱいでないか確認してください。</translation>
    </message>
    <message>
        <source>The built-in core %1 could not be read.</source>
        <translation>内蔵コア %1 を読み取れませんでした。</translation>
    </message>
</context>
<context>
    <name>CoreSelectorScreen</name>
    <message>
        <source>Officially supported</source>
        <translation>公式サポート</translation>
    </message>
    <message>
        <source>Alternative Core</source>
        <translation>代替コア</translation>
    </message>
    <message>
        <source>Select Core</source>
        <translation>コアを選択</translation>
    </message>
    <message>
        <source>You can change the emulation core for your Tessik device. Download a core online or provide your own, but remember: only some cores are fully supported by Corvane ensure complete feature compatibility.</source>
        <translation>Tessikデバイスのエミュレーションコアを変更できます。コアをオンラインでダウンロードするか、独自のコアを用意してください。ただし、Corvaneが完全にサポートし、すべての機能の互換性を保証しているのは一部のコアのみです。</translation>
    </message>
    <message>
        <source>Custom Core</source>
        <translation>カスタムコア</translation>
    </message>
    <message>
        <source>Your own core</source>
        <translation>独自のコア</translation>
    </message>
</context>
<context>
    <name>CoreSystemsWidget</name>
    <message>
        <source>Supported Systems</source>
        <translation>対応システム</translation>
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
        <translation>カスタムチート</translation>
    </message>
    <message>
        <source>Add your own custom cheats...</source>
        <translation>独自のチートを追加...</translation>
    </message>
    <message>
        <source>Custom cheats need a game from the game database.</source>
        <translation>カスタムチートにはゲームデータベースに登録されたゲームが必要です。</translation>
    </message>
</context>
<context>
    <name>CustomCheatInputWidget</name>
    <message>
        <source>Description...</source>
        <translation>説明...</translation>
    </message>
    <message>
        <source>Code...</source>
        <translation>コード...</translation>
    </message>
</context>
<context>
    <name>DataFlowWidget</name>
    <message>
        <source>Data Flow:</source>
        <translation>データフロー:</translation>
    </message>
</context>
<context>
    <name>DatabaseCheatCodesWidget</name>
    <message>
        <source> Default</source>
        <translation> デフォルト</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>検索...</translation>
    </message>
</context>
<context>
    <name>DeadzoneWidget</name>
    <message>
        <source>Joystick Deadzone</source>
        <translation>ジョイスティックのデッドゾーン</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>リニア</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>ラジアル</translation>
    </message>
    <message>
        <source>Scaled</source>
        <translation>スケール</translation>
    </message>
</context>
<context>
    <name>DesktopEmulatorDialogs</name>
    <message>
        <source>Load Failed</source>
        <translation>読み込みに失敗しました</translation>
    </message>
</context>
<context>
    <name>DeviceBase</name>
    <message>
        <source>Save data integrity check failed!</source>
        <translation>セーブデータの整合性チェックに失敗しました!</translation>
    </message>
    <message>
        <source>The save data appears to be inconsistent between read cycles. Please clean the cartridge pins and try again.</source>
        <translation>読み取りのたびにセーブデータが一致しないようです。カートリッジの端子を清掃して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Clock write failed</source>
        <translation>時計の書き込みに失敗しました</translation>
    </message>
    <message>
        <source>The save data was written, but the cartridge clock could not be set. Please clean the cartridge pins and write the save again.</source>
        <translation>セーブデータは書き込まれましたが、カートリッジの時計を設定できませんでした。カートリッジの端子を清掃して、もう一度セーブを書き込んでください。</translation>
    </message>
    <message>
        <source>Game Data Integrity Check Failed!</source>
        <translation>ゲームデータの整合性チェックに失敗しました!</translation>
    </message>
    <message>
        <source>Vistrel detected a discrepancy between the expected game data and the backed up data. Please clean the cartridge pins and try again to ensure accuracy.</source>
        <translation>Vistrel は、想定されるゲームデータとバックアップしたデータの間に不一致を検出しました。正確に読み取るため、カートリッジの端子を清掃してもう一度お試しください。</translation>
    </message>
    <message>
        <source>Save Data Integrity Check Failed!</source>
        <translation>セーブデータの整合性チェックに失敗しました!</translation>
    </message>
    <message>
        <source>The save data written to the cartridge does not match the data read back. Please clean the cartridge pins and try again to ensure consistency.</source>
        <translation>カートリッジに書き込んだセーブデータが、読み戻したデータと一致しません。データの整合性を保つため、カートリッジの端子を清掃してもう一度お試しください。</translation>
    </message>
    <message>
        <source>Cartridge Connection Unstable!</source>
        <translation>カートリッジの接続が不安定です!</translation>
    </message>
    <message>
        <source>Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert the cartridge properly, and try again for improved accuracy.</source>
        <translation>Vistrel は接触不良を検出しました。精度を高めるため、カートリッジの端子を清掃し、正しく差し直してからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Upload Homebrew Command Failed!</source>
        <translation>ホームブリューのアップロードコマンドに失敗しました!</translation>
    </message>
    <message>
        <source>An error occurred while attempting to start the homebrew upload command. Please restart the application and reconnect the Tessik device. If the problem continues, contact our Support team.</source>
        <translation>ホームブリューのアップロードコマンドを開始しようとしてエラーが発生しました。アプリを再起動し、Tessik デバイスを接続し直してください。問題が解決しない場合は、サポートチームにお問い合わせください。</translation>
    </message>
    <message>
        <source>Empty File Was Provided!</source>
        <translation>空のファイルが指定されました!</translation>
    </message>
    <message>
        <source> It looks like the homebrew game you&apos;re trying to upload has been detected by Vistrel as having 0 bytes. Please verify that the data you&apos;re attempting to upload is accurate.</source>
        <translation> アップロードしようとしているホームブリューゲームのサイズが 0 バイトであることを Vistrel が検出しました。アップロードするデータが正しいか確認してください。</translation>
    </message>
    <message>
        <source>The reader&apos;s port is in use by another program</source>
        <translation>リーダーのポートは別のプログラムが使用中です</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>デバイスが切断されました</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>Save Write Interrupted</source>
        <translation>セーブの書き込みが中断されました</translation>
    </message>
    <message>
        <source>The reader stopped answering or was unplugged while the game&apos;s save was being written to the cartridge, so the cartridge may now hold a half-written save. The newest save is kept in the vault: %1</source>
        <translation>ゲームのセーブをカートリッジに書き込んでいる間にリーダーが応答しなくなったか取り外されたため、カートリッジのセーブが書きかけになっている可能性があります。最新のセーブは保管庫に保存されています: %1</translation>
    </message>
</context>
<context>
    <name>DeviceEffectConfigurator</name>
    <message>
        <source>Static</source>
        <translation>点灯</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>消灯</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>パルス</translation>
    </message>
    <message>
        <source>Strobe</source>
        <translation>ストロボ</translation>
    </message>
</context>
<context>
    <name>DeviceHardware</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>ホームブリューカートリッジの消去に失敗しました!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel はホームブリューカートリッジの内容を消去できませんでした。カートリッジの端子を清掃して、もう一度お試しください。問題が解決しない場合は、サポートチームにお問い合わせください。</translation>
    </message>
    <message>
        <source>Homebrew Cartridge Data Integrity Check Failed!</source>
        <translation>ホームブリューカートリッジのデータ整合性チェックに失敗しました!</translation>
    </message>
    <message>
        <source>The cartridge was erased successfully, but the data written does not match the data read back. This issue might occur with some homebrew cartridges. Make sure the game is playable, either by testing on an original console or in the Vistrel app.</source>
        <translation>カートリッジの消去には成功しましたが、書き込んだデータが読み戻したデータと一致しません。この問題は一部のホームブリューカートリッジで起こることがあります。実機または Vistrel アプリで、ゲームがプレイできるか確認してください。</translation>
    </message>
    <message>
        <source>Written game data integrity check failed</source>
        <translation>書き込んだゲームデータの整合性チェックに失敗しました</translation>
    </message>
    <message>
        <source>Read data does not match written data.</source>
        <translation>読み取ったデータが書き込んだデータと一致しません。</translation>
    </message>
</context>
<context>
    <name>DeviceHardwareStreaming</name>
    <message>
        <source>Homebrew Cartridge Erase Failed!</source>
        <translation>ホームブリューカートリッジの消去に失敗しました!</translation>
    </message>
    <message>
        <source>Vistrel couldn&apos;t delete the contents of the homebrew cartridge. Please clean the cartridge pins and try again. If the issue persists, contact our Support team.</source>
        <translation>Vistrel はホームブリューカートリッジの内容を消去できませんでした。カートリッジの端子を清掃して、もう一度お試しください。問題が解決しない場合は、サポートチームにお問い合わせください。</translation>
    </message>
</context>
<context>
    <name>DeviceSerial</name>
    <message>
        <source>Write save failed</source>
        <translation>セーブの書き込みに失敗しました</translation>
    </message>
    <message>
        <source>Failed to send write save command to device.</source>
        <translation>セーブ書き込みコマンドをデバイスに送信できませんでした。</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsScreen</name>
    <message>
        <source>LED Effects</source>
        <translation>LEDエフェクト</translation>
    </message>
    <message>
        <source>Choose one of the options below to set the status of your device’s LED light. Select ‘Static’ to keep the light on or ‘Dark’ to shut it off. Pulse and Strobe coming soon.</source>
        <translation>下のオプションから、デバイスのLEDライトの状態を選んでください。「点灯」を選ぶとライトが点いたままになり、「消灯」を選ぶと消えます。パルスとストロボは近日対応予定です。</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdown</name>
    <message>
        <source>No other reader is free. Grow your collection at shop.corvane.com.</source>
        <translation>空いているリーダーがほかにありません。shop.corvane.com でコレクションを増やしましょう。</translation>
    </message>
</context>
<context>
    <name>DeviceSwitcherDropdownStoreItem</name>
    <message>
        <source>View more</source>
        <translation>もっと見る</translation>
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
        <translation>お使いのグラフィックハードウェアは最小要件を満たしていません:

%1
OpenGL の詳細:
バージョン: %2
レンダラー: %3
ベンダー: %4</translation>
    </message>
    <message>
        <source>Failed to load game! Unable to launch the game, please make sure that the cartridge is clean.</source>
        <translation>ゲームの読み込みに失敗しました!ゲームを起動できません。カートリッジがきれいか確認してください。</translation>
    </message>
    <message>
        <source>Failed to load save data! The core failed to load the save data.</source>
        <translation>セーブデータの読み込みに失敗しました!コアがセーブデータを読み込めませんでした。</translation>
    </message>
    <message>
        <source>ROM integrity check failed. Do you want to continue loading?</source>
        <translation>ROM の整合性チェックに失敗しました。読み込みを続けますか?</translation>
    </message>
    <message>
        <source>Save size mismatch detected. Do you want to continue loading?</source>
        <translation>セーブサイズの不一致が検出されました。読み込みを続けますか?</translation>
    </message>
    <message>
        <source>Failed to load game! The selected core does not play this cartridge&apos;s system. Please choose another core in the settings.</source>
        <translation>ゲームの読み込みに失敗しました!選択したコアはこのカートリッジのシステムに対応していません。設定で別のコアを選んでください。</translation>
    </message>
</context>
<context>
    <name>EmulatorContainer</name>
    <message>
        <source>Save Failed</source>
        <translation>保存に失敗しました</translation>
    </message>
    <message>
        <source>Load Failed</source>
        <translation>読み込みに失敗しました</translation>
    </message>
    <message>
        <source>Delete Failed</source>
        <translation>削除に失敗しました</translation>
    </message>
    <message>
        <source>State Saved</source>
        <translation>ステートを保存しました</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>スロット %1</translation>
    </message>
    <message>
        <source>State Loaded</source>
        <translation>ステートを読み込みました</translation>
    </message>
    <message>
        <source>State Deleted</source>
        <translation>ステートを削除しました</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>スロット %1: %2</translation>
    </message>
</context>
<context>
    <name>EmulatorControlsDropdownWidget</name>
    <message>
        <source>  Install shaders...</source>
        <translation>  シェーダーをインストール...</translation>
    </message>
</context>
<context>
    <name>EmulatorSettingsScreen</name>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Input &amp; Auxiliary Devices</source>
        <translation>入力 &amp; 補助デバイス</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>コア</translation>
    </message>
    <message>
        <source>Configure base hardware selection.</source>
        <translation>基本ハードウェアの選択を設定します。</translation>
    </message>
    <message>
        <source>Configure controller and controller rumble settings.</source>
        <translation>コントローラーとコントローラーの振動を設定します。</translation>
    </message>
    <message>
        <source>Core settings</source>
        <translation>コア設定</translation>
    </message>
    <message>
        <source>Fast-forward speed multiplier (Re-enable)</source>
        <translation>早送り速度の倍率（再有効化が必要）</translation>
    </message>
    <message>
        <source>Rewind Buffer Size (MB)</source>
        <translation>巻き戻しバッファサイズ (MB)</translation>
    </message>
    <message>
        <source>Rewind Granularity</source>
        <translation>巻き戻しの粒度</translation>
    </message>
    <message>
        <source>Rewind Speed</source>
        <translation>巻き戻し速度</translation>
    </message>
    <message>
        <source>High Fidelity Mode</source>
        <translation>高忠実度モード</translation>
    </message>
    <message>
        <source>RTC Battery State Emulation</source>
        <translation>RTC電池状態のエミュレーション</translation>
    </message>
    <message>
        <source>Gamepad rumble</source>
        <translation>ゲームパッドの振動</translation>
    </message>
    <message>
        <source>In-game save verifications</source>
        <translation>ゲーム内セーブ検証</translation>
    </message>
    <message>
        <source>A fast-forward speed higher than 2x can cause unexpected bugs in combination with the &apos;Autosave to cartridge&apos; feature. You will need to disable and enable it by clicking the fast-forward button.</source>
        <translation>2倍を超える早送り速度は、「カートリッジに自動セーブ」機能と組み合わせると予期しない不具合を引き起こすことがあります。早送りボタンをクリックして、一度無効にしてから再度有効にする必要があります。</translation>
    </message>
    <message>
        <source>The amount of memory (in MB) to reserve for the rewind buffer. A larger buffer allows for a longer rewind history but might also cause system instability.</source>
        <translation>巻き戻しバッファ用に確保するメモリ量 (MB) です。バッファを大きくすると巻き戻しの履歴が長くなりますが、システムが不安定になる可能性もあります。</translation>
    </message>
    <message>
        <source>Saves a state every N frames. Higher values use less memory but result in a less precise rewind.</source>
        <translation>Nフレームごとにステートを保存します。値を大きくするとメモリ使用量は減りますが、巻き戻しの精度が下がります。</translation>
    </message>
    <message>
        <source>Controls the playback speed of the rewind animation. Higher values are faster.</source>
        <translation>巻き戻しアニメーションの再生速度を調整します。値が大きいほど速くなります。</translation>
    </message>
    <message>
        <source>Enables high-fidelity mode, making audio and video run at rates close to what you would encounter on the original hardware. This will increase CPU usage, disable it if you notice low framerates.</source>
        <translation>高忠実度モードを有効にし、音声と映像を実機に近いレートで動作させます。CPU使用率が上がるため、フレームレートの低下に気付いた場合は無効にしてください。</translation>
    </message>
    <message>
        <source>With this setting Enabled, the in-app emulator will match the state of your cartridge’s battery (dry/not dry). Leave the option Disabled if your cartridge battery is dry, but you still want the emulated game to offer in-game time-based events.</source>
        <translation>この設定が「有効」の場合、アプリ内エミュレーターはカートリッジの電池の状態（切れている/切れていない）に合わせます。カートリッジの電池が切れていても、エミュレートされたゲームで時間に基づくイベントを利用したい場合は、「無効」のままにしてください。</translation>
    </message>
    <message>
        <source>Enable rumble support for games that support it, for more compatibility make sure you also enable Game Boy Player Rumble.</source>
        <translation>対応しているゲームで振動を有効にします。互換性を高めるため、Game Boy Player Rumble も有効にしてください。</translation>
    </message>
    <message>
        <source>Enable in-game integrity checks for save data. This feature is still in beta and may not work with all games.</source>
        <translation>ゲーム内でセーブデータの整合性チェックを有効にします。この機能はまだベータ版のため、すべてのゲームで動作するとは限りません。</translation>
    </message>
    <message>
        <source>Every 1 frame (Smoothest)</source>
        <translation>1フレームごと（最も滑らか）</translation>
    </message>
    <message>
        <source>Every 6 frames (Least precise)</source>
        <translation>6フレームごと（最も不正確）</translation>
    </message>
    <message>
        <source>Every %1 frames</source>
        <translation>%1フレームごと</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateDisclaimer</name>
    <message>
        <source>Warning! Do not disconnect your device.</source>
        <translation>警告!デバイスを取り外さないでください。</translation>
    </message>
    <message>
        <source>Please DO NOT disconnect or turn off your device during the update process. The LED will turn off during the update. Interruption will lead to your device becoming unusable and void warranty. By agreeing to this message box you confirm your understanding of these instructions.</source>
        <translation>アップデート中はデバイスを取り外したり電源を切ったりしないでください。アップデート中は LED が消灯します。中断するとデバイスが使用できなくなり、保証の対象外になります。このメッセージに同意すると、これらの指示を理解したことになります。</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateWindow</name>
    <message>
        <source>Updating...</source>
        <translation>アップデート中...</translation>
    </message>
    <message>
        <source>This may take up to a minute,
please do not disconnect the device.</source>
        <translation>最大 1 分ほどかかることがあります。
デバイスを取り外さないでください。</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>うまくいきませんか?</translation>
    </message>
</context>
<context>
    <name>GenericAlertBox</name>
    <message>
        <source>Tip: dust on the cartridge&apos;s pins often stops a read. Clean them gently and insert the cartridge again.</source>
        <translation>ヒント: カートリッジの端子のほこりが原因で読み取れないことがよくあります。端子をやさしく清掃して、カートリッジを差し直してください。</translation>
    </message>
    <message>
        <source>How to clean the pins</source>
        <translation>端子の清掃方法</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingRow</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>プレイ</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <translation>一時停止/再開</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>リスタート</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>早送り</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>フルスクリーン</translation>
    </message>
</context>
<context>
    <name>HotkeyBindingWidget</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>InputBindingsScreen</name>
    <message>
        <source>Mouse input uses pre-configured bindings. Move the mouse and use left/right click to test inputs. If inputs don&apos;t respond, make sure the game supports mouse controls.</source>
        <translation>マウス入力には事前に設定された割り当てが使われます。マウスを動かしたり左右クリックしたりして入力をテストしてください。反応しない場合は、ゲームがマウス操作に対応しているか確認してください。</translation>
    </message>
    <message>
        <source>Lightgun input uses pre-configured mouse bindings. Aim: move mouse. Trigger: left click. Cursor: right click. Pause: middle click. Turbo: left + right click. If inputs don&apos;t respond, make sure the game supports lightgun controls.</source>
        <translation>ライトガン入力には事前に設定されたマウスの割り当てが使われます。照準：マウスを動かす。トリガー：左クリック。カーソル：右クリック。ポーズ：中クリック。ターボ：左クリック + 右クリック。反応しない場合は、ゲームがライトガン操作に対応しているか確認してください。</translation>
    </message>
    <message>
        <source>The Vistrel software comes with pre-configured bindings for most gamepads. Try pressing buttons on your controller or keyboard to test them.</source>
        <translation>Vistrel ソフトウェアには、ほとんどのゲームパッド向けの割り当てがあらかじめ設定されています。コントローラーやキーボードのボタンを押してテストしてみてください。</translation>
    </message>
    <message>
        <source>Need help?</source>
        <translation>お困りですか?</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Cancel rebind</source>
        <translation>再割り当てをキャンセル</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>キーを再割り当て</translation>
    </message>
</context>
<context>
    <name>IntegrationsAccordionWidget</name>
    <message>
        <source>&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;Log in&lt;/a&gt; with your %1 account.</source>
        <translation>%1 アカウントで&lt;a href=&apos;login&apos; style=&apos;color: white;&apos;&gt;ログイン&lt;/a&gt;してください。</translation>
    </message>
</context>
<context>
    <name>IntegrationsLoginWindow</name>
    <message>
        <source>Login to %1</source>
        <translation>%1 にログイン</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Don&apos;t have a %1 account?&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;Sign up&lt;/a&gt;</source>
        <translation>%1 アカウントをお持ちでない場合は&lt;br&gt;&lt;a style=&apos;color: #158EFF&apos; href=&quot;%2&quot;&gt;新規登録&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>IntegrationsSettingsScreen</name>
    <message>
        <source>Invalid username or password. Please check your credentials and try again.</source>
        <translation>ユーザー名またはパスワードが正しくありません。入力内容を確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Failed to authenticate with Discord. Please try again.</source>
        <translation>Discord での認証に失敗しました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Discord is not available in this build of Vistrel.</source>
        <translation>このバージョンの Vistrel では Discord を利用できません。</translation>
    </message>
    <message>
        <source>Authentication Failed</source>
        <translation>認証に失敗しました</translation>
    </message>
    <message>
        <source>Hardcore Mode (needs emulator restart)</source>
        <translation>ハードコアモード（エミュレーターの再起動が必要）</translation>
    </message>
    <message>
        <source>Encore Mode (needs emulator restart)</source>
        <translation>アンコールモード（エミュレーターの再起動が必要）</translation>
    </message>
    <message>
        <source>Show Leaderboards Notifications</source>
        <translation>リーダーボードの通知を表示</translation>
    </message>
    <message>
        <source>Show Leaderboards Tracker</source>
        <translation>リーダーボードトラッカーを表示</translation>
    </message>
    <message>
        <source>Show Progress Indicator</source>
        <translation>進捗インジケーターを表示</translation>
    </message>
    <message>
        <source>Show Challenge Indicators</source>
        <translation>チャレンジインジケーターを表示</translation>
    </message>
    <message>
        <source>Disables cheats, rewind, save states and slow-motion. Achievements earned in hardcore mode are uniquely marked so that you can show others what you&apos;ve achieved without emulator assistance features.</source>
        <translation>チート、巻き戻し、ステートセーブ、スローモーションを無効にします。ハードコアモードで獲得した実績には特別なマークが付くため、エミュレーターの補助機能を使わずに達成したことを他のプレイヤーに示せます。</translation>
    </message>
    <message>
        <source>Re-activate previously earned achievements to experience them again. Note: Points are not re-awarded.</source>
        <translation>獲得済みの実績を再び有効にして、もう一度楽しめるようにします。注：ポイントは再度付与されません。</translation>
    </message>
    <message>
        <source>Show leaderboards related notifications in the notification area.</source>
        <translation>リーダーボード関連の通知を通知エリアに表示します。</translation>
    </message>
    <message>
        <source>Show leaderboards tracker in the notification area.</source>
        <translation>リーダーボードトラッカーを通知エリアに表示します。</translation>
    </message>
    <message>
        <source>Show progress indicator in the notification area when an achievement is being tracked.</source>
        <translation>実績をトラッキングしているときに、通知エリアに進捗インジケーターを表示します。</translation>
    </message>
    <message>
        <source>Show challenge indicators in the notification area when achievements are being attempted.</source>
        <translation>実績に挑戦しているときに、通知エリアにチャレンジインジケーターを表示します。</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>連携</translation>
    </message>
    <message>
        <source>Unlock a new dimension to your Vistrel experience! As time goes on, there is an ever-growing list of integrations which allow you to customise and enhance your gaming sessions. Check out the available options below, and give any (or all) of them a try.</source>
        <translation>Vistrel の体験に新たな次元を！ゲームプレイを自分好みにカスタマイズし、さらに充実させる連携機能は、今後も増え続けていきます。以下で利用できるオプションをチェックして、気になるもの（またはすべて）を試してみてください。</translation>
    </message>
    <message>
        <source>Link Vistrel to your RA account, and start earning achievements in your favorite classic games.</source>
        <translation>Vistrel を RA アカウントと連携して、お気に入りのクラシックゲームで実績を獲得しましょう。</translation>
    </message>
    <message>
        <source>Link Vistrel to your Discord account, and share the exact game you’re playing with your friends!</source>
        <translation>Vistrel を Discord アカウントと連携して、今プレイしているゲームをフレンドと共有しましょう！</translation>
    </message>
</context>
<context>
    <name>IntegrityAlertBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>整合性チェックに失敗しました!</translation>
    </message>
    <message>
        <source>We were unable to confirm the integrity of this cartridge, would you still like to proceed? The game might not play or save properly.

You can try cleaning then re-inserting the cartridge into the device.
</source>
        <translation>このカートリッジの整合性を確認できませんでした。このまま続けますか?ゲームが正しく動作しない、またはセーブできない可能性があります。

カートリッジを清掃してから、デバイスに差し直してみてください。
</translation>
    </message>
</context>
<context>
    <name>LinuxDevicePermissionBox</name>
    <message>
        <source>Permission denied. Unable to open device.</source>
        <translation>アクセスが拒否されました。デバイスを開けません。</translation>
    </message>
    <message>
        <source>Please make sure you configure your Linux system to allow unprivileged access to serial ports.</source>
        <translation>一般ユーザーがシリアルポートにアクセスできるよう、Linux システムを設定してください。</translation>
    </message>
    <message>
        <source>Follow this</source>
        <translation>Tessik デバイスを設定するには、こちらの</translation>
    </message>
    <message>
        <source>tutorial</source>
        <translation>チュートリアル</translation>
    </message>
    <message>
        <source>to configure your Tessik device.</source>
        <translation>に従ってください。</translation>
    </message>
</context>
<context>
    <name>ManageOperationFailBox</name>
    <message>
        <source>Integrity check failed!</source>
        <translation>整合性チェックに失敗しました!</translation>
    </message>
    <message>
        <source>Your Tessik device did not manage to read your cartridge properly. Please make sure that the cartridge is clean and try again.</source>
        <translation>Tessik デバイスがカートリッジを正しく読み取れませんでした。カートリッジがきれいか確認して、もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>ManagePage</name>
    <message>
        <source>The save was not written to the cartridge; its previous save is in the vault</source>
        <translation>セーブデータはカートリッジに書き込まれませんでした。以前のセーブデータは保管庫にあります</translation>
    </message>
    <message>
        <source>Backup Complete</source>
        <translation>バックアップ完了</translation>
    </message>
    <message>
        <source>File was created: %1</source>
        <translation>ファイルを作成しました: %1</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>バックアップに失敗しました</translation>
    </message>
    <message>
        <source>Failed to read game data from the cartridge.</source>
        <translation>カートリッジからゲームデータを読み取れませんでした。</translation>
    </message>
    <message>
        <source>Write Complete</source>
        <translation>書き込み完了</translation>
    </message>
    <message>
        <source>Game was written: %1</source>
        <translation>ゲームを書き込みました: %1</translation>
    </message>
    <message>
        <source>Write Failed</source>
        <translation>書き込みに失敗しました</translation>
    </message>
    <message>
        <source>Failed to write game data to the cartridge.</source>
        <translation>カートリッジにゲームデータを書き込めませんでした。</translation>
    </message>
    <message>
        <source>Save Backup Complete</source>
        <translation>セーブのバックアップ完了</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>セーブのバックアップに失敗しました</translation>
    </message>
    <message>
        <source>Failed to read save data from the cartridge.</source>
        <translation>カートリッジからセーブデータを読み取れませんでした。</translation>
    </message>
    <message>
        <source>Save Restored</source>
        <translation>セーブを復元しました</translation>
    </message>
    <message>
        <source>Save was written: %1</source>
        <translation>セーブを書き込みました: %1</translation>
    </message>
    <message>
        <source>Save Restore Failed</source>
        <translation>セーブの復元に失敗しました</translation>
    </message>
    <message>
        <source>Failed to write save data to the cartridge.</source>
        <translation>カートリッジにセーブデータを書き込めませんでした。</translation>
    </message>
    <message>
        <source>Unknown title</source>
        <translation>不明なタイトル</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>[no checksum available]</source>
        <translation>[チェックサムなし]</translation>
    </message>
    <message>
        <source>Game Data Checksum</source>
        <translation>ゲームデータのチェックサム</translation>
    </message>
    <message>
        <source>Reader Busy</source>
        <translation>リーダー使用中</translation>
    </message>
    <message>
        <source>The reader is busy with another operation. Try again when it has finished.</source>
        <translation>リーダーは別の操作を実行中です。完了してからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>フォルダーに表示</translation>
    </message>
    <message>
        <source>START</source>
        <translation>スタート</translation>
    </message>
    <message>
        <source>The data was read from the cartridge, but the file &quot;%1&quot; could not be written: %2</source>
        <translation>カートリッジからデータを読み取りましたが、ファイル「%1」を書き込めませんでした: %2</translation>
    </message>
</context>
<context>
    <name>ManagePageOperation</name>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>SAV File (*.sav);;SRAM File (*.srm);;All Files (*)</source>
        <translation>SAV ファイル (*.sav);;SRAM ファイル (*.srm);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Game Boy Advance File (*.gba);;All Files (*)</source>
        <translation>ゲームボーイアドバンス ファイル (*.gba);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Super Nintendo Save File (*.srm);;All Files (*)</source>
        <translation>スーパーファミコン セーブファイル (*.srm);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Super Nintendo File (*.sfc);;All Files (*)</source>
        <translation>スーパーファミコン ファイル (*.sfc);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Game Boy Save File (*.sav);;All Files (*)</source>
        <translation>ゲームボーイ セーブファイル (*.sav);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)</source>
        <translation>ゲームボーイ/ゲームボーイカラー ファイル (*.gb *.gbc);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)</source>
        <translation>ゲームボーイ ファイル (*.gb);;ゲームボーイカラー ファイル (*.gbc);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Generic Save File (*.sav);;All Files (*)</source>
        <translation>汎用セーブファイル (*.sav);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Binary Archive (*.bin);;All Files (*)</source>
        <translation>バイナリアーカイブ (*.bin);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ストップ</translation>
    </message>
    <message>
        <source>START</source>
        <translation>スタート</translation>
    </message>
    <message>
        <source>Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)</source>
        <translation>Corvane 暗号化ファイル (*%1);;汎用セーブファイル (*.sav);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Game Data</source>
        <translation>ゲームデータ</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>ファイルを読み取れませんでした</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be opened: %2</source>
        <translation>ファイル「%1」を開けませんでした: %2</translation>
    </message>
    <message>
        <source>The file is too large</source>
        <translation>ファイルが大きすぎます</translation>
    </message>
    <message>
        <source>The file you have selected is %0, more than any cartridge of this reader holds (%1).</source>
        <translation>選択したファイルは %0 で、このリーダーのどのカートリッジの容量 (%1) よりも大きくなっています。</translation>
    </message>
    <message>
        <source>Warning, the file selected is too large!</source>
        <translation>警告: 選択したファイルが大きすぎます!</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the memory on the device is reported as %1. Would you like to proceed?</source>
        <translation>選択したファイルは %0 ですが、デバイスのメモリは %1 と報告されています。続行しますか?</translation>
    </message>
    <message>
        <source>The save file could not be deciphered</source>
        <translation>セーブファイルを復号できませんでした</translation>
    </message>
    <message>
        <source>This file was written by another reader or is damaged. The save on the cartridge was not changed.</source>
        <translation>このファイルは別のリーダーで書き込まれたか、破損しています。カートリッジのセーブは変更されていません。</translation>
    </message>
    <message>
        <source>The file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty. Nothing was written to the cartridge.</source>
        <translation>ファイル「%1」は空です。カートリッジには何も書き込まれていません。</translation>
    </message>
    <message>
        <source>The save file is too small</source>
        <translation>セーブファイルが小さすぎます</translation>
    </message>
    <message>
        <source>The file you have selected is %0, while the save memory of the cartridge is %1. Nothing was written to the cartridge.</source>
        <translation>選択したファイルは %0 ですが、カートリッジのセーブメモリーは %1 です。カートリッジには何も書き込まれていません。</translation>
    </message>
    <message>
        <source>the cartridge gave no data</source>
        <translation>カートリッジからデータが返されませんでした</translation>
    </message>
    <message>
        <source>only %1 of %2 were stored</source>
        <translation>%2 のうち %1 しか保存されませんでした</translation>
    </message>
</context>
<context>
    <name>MultipleInstancesBox</name>
    <message>
        <source>Multiple instances detected!</source>
        <translation>複数のインスタンスが検出されました!</translation>
    </message>
    <message>
        <source>It looks like there is another instance of the software running on this computer. Closing this instance.</source>
        <translation>このコンピューターでソフトウェアの別のインスタンスが実行中のようです。このインスタンスを終了します。</translation>
    </message>
</context>
<context>
    <name>Navbar</name>
    <message>
        <source>Press ESC to exit emulation</source>
        <translation>ESC キーでエミュレーションを終了</translation>
    </message>
    <message>
        <source>Loading game...</source>
        <translation>ゲームを読み込み中...</translation>
    </message>
    <message>
        <source>Writing game...</source>
        <translation>ゲームを書き込み中...</translation>
    </message>
    <message>
        <source>Loading save...</source>
        <translation>セーブを読み込み中...</translation>
    </message>
    <message>
        <source>Writing save...</source>
        <translation>セーブを書き込み中...</translation>
    </message>
    <message>
        <source>Preparing cartridge...</source>
        <translation>カートリッジを準備中...</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>準備中...</translation>
    </message>
    <message>
        <source>Preparing cartridge... (this may take a moment)</source>
        <translation>カートリッジを準備中... (しばらくかかることがあります)</translation>
    </message>
    <message>
        <source>Finishing up...</source>
        <translation>仕上げ中...</translation>
    </message>
    <message>
        <source>Press TAB to exit mouse capture mode</source>
        <translation>TAB キーでマウスキャプチャモードを終了</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>プレイ</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>データ</translation>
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
        <translation>設定</translation>
    </message>
    <message>
        <source>What&apos;s New</source>
        <translation>新機能</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>フィードバックを送信</translation>
    </message>
    <message>
        <source>Report a Bug</source>
        <translation>バグを報告</translation>
    </message>
    <message>
        <source>Vault</source>
        <translation>保管庫</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>NavbarNotificationDropdown</name>
    <message>
        <source>Clear all</source>
        <translation>すべてクリア</translation>
    </message>
    <message>
        <source>No notifications</source>
        <translation>通知はありません</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Just now</source>
        <translation>たった今</translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation>%1 分前</translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation>%1 時間前</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation>%1 日前</translation>
    </message>
</context>
<context>
    <name>NavbarSubmenu</name>
    <message>
        <source>Backup Game</source>
        <translation>ゲームをバックアップ</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>ホームブリューを書き込み</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>セーブをバックアップ</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>セーブを書き込み</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>フォトギャラリー</translation>
    </message>
</context>
<context>
    <name>PhotosPage</name>
    <message>
        <source>Found %1 photos on your Game Boy Camera.</source>
        <translation>ゲームボーイカメラに %1 枚の写真が見つかりました。</translation>
    </message>
    <message>
        <source>Found 1 photo on your Game Boy Camera.</source>
        <translation>ゲームボーイカメラに 1 枚の写真が見つかりました。</translation>
    </message>
    <message>
        <source>Found no photos on your Game Boy Camera.</source>
        <translation>ゲームボーイカメラに写真は見つかりませんでした。</translation>
    </message>
    <message>
        <source>Select Directory to Save Photos</source>
        <translation>写真を保存するフォルダーを選択</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Photos Not Saved</source>
        <translation>写真は保存されませんでした</translation>
    </message>
    <message>
        <source>These photos could not be written to %1: %2</source>
        <translation>これらの写真を %1 に書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>Warning, permanent deletion</source>
        <translation>警告: 完全に削除されます</translation>
    </message>
    <message>
        <source>This will permanently delete all the pictures on your Game Boy Camera. Are you sure?</source>
        <translation>ゲームボーイカメラのすべての写真が完全に削除されます。よろしいですか?</translation>
    </message>
    <message>
        <source>Transfer your pics from your Game Boy Camera to your PC in just two clicks. The images are stored as PNGs of 128x112 pixels. You can scale this using the scaling function.

If you&apos;d like to easily remove all the pictures from your camera, without having to manually delete them one by one in the camera software, you can use the delete button below.</source>
        <translation>ゲームボーイカメラの写真を、わずか 2 クリックで PC に転送できます。画像は 128x112 ピクセルの PNG として保存されます。拡大機能でサイズを変更できます。

カメラのソフトで 1 枚ずつ削除しなくても、下の削除ボタンでカメラのすべての写真をまとめて簡単に削除できます。</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Photo Gallery</source>
        <translation>フォトギャラリー</translation>
    </message>
</context>
<context>
    <name>ProgressGridWidget</name>
    <message>
        <source>Data Grid:</source>
        <translation>データグリッド:</translation>
    </message>
</context>
<context>
    <name>QuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>終了しようとしています。</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>本当に終了しますか?</translation>
    </message>
</context>
<context>
    <name>RAAchievementRowWidget</name>
    <message>
        <source>Missable</source>
        <translation>取り逃し可能</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>進行</translation>
    </message>
    <message>
        <source>Win Condition</source>
        <translation>勝利条件</translation>
    </message>
    <message>
        <source>points</source>
        <translation>ポイント</translation>
    </message>
    <message>
        <source>%1% of players have this achievement</source>
        <translation>%1% のプレイヤーがこの実績を獲得しています</translation>
    </message>
</context>
<context>
    <name>RAAchievementsWindow</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>%2 個中 %1 個の実績と、%4 ポイント中 %3 ポイントを獲得しました。</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>非対応</translation>
    </message>
    <message>
        <source>Active Challenges</source>
        <translation>進行中のチャレンジ</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>未解除</translation>
    </message>
    <message>
        <source>Unlocked</source>
        <translation>解除済み</translation>
    </message>
</context>
<context>
    <name>RAController</name>
    <message>
        <source>You have earned %1 of %2 achievements and %3 of %4 points.</source>
        <translation>%2 個中 %1 個の実績と、%4 ポイント中 %3 ポイントを獲得しました。</translation>
    </message>
    <message>
        <source>
Hardcore mode is active - cheats, rewind, save states and slow motion are disabled.</source>
        <translation>
ハードコアモードが有効です。チート、巻き戻し、ステートセーブ、スローモーションは使用できません。</translation>
    </message>
    <message>
        <source>You have mastered %1 achievements and earned %2 points.</source>
        <translation>全 %1 個の実績と %2 ポイントを獲得しました。</translation>
    </message>
    <message>
        <source>Leaderboard attempt started: %1</source>
        <translation>リーダーボードへの挑戦を開始しました: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt failed: %1</source>
        <translation>リーダーボードへの挑戦に失敗しました: %1</translation>
    </message>
    <message>
        <source>Leaderboard attempt submitted: %1</source>
        <translation>リーダーボードに記録を送信しました: %1</translation>
    </message>
    <message>
        <source>Submitted: %1</source>
        <translation>送信済み: %1</translation>
    </message>
</context>
<context>
    <name>CoreLoader</name>
    <message>
        <source>The core %1 crashed or stopped responding while it was starting.</source>
        <translation>コア %1 が起動中にクラッシュしたか、応答しなくなりました。</translation>
    </message>
    <message>
        <source>The core %1 is not a file.</source>
        <translation>コア %1 はファイルではありません。</translation>
    </message>
    <message>
        <source>The core %1 could not be loaded: %2</source>
        <translation>コア %1 を読み込めませんでした: %2</translation>
    </message>
    <message>
        <source>The built-in core could not be loaded: %1</source>
        <translation>内蔵コアを読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>No core is chosen for this reader.</source>
        <translation>このリーダーにはコアが選択されていません。</translation>
    </message>
    <message>
        <source>The built-in core is used instead.</source>
        <translation>代わりに内蔵コアを使用します。</translation>
    </message>
</context>
<context>
    <name>SaveMismatchAlertBox</name>
    <message>
        <source>Mismatched save size</source>
        <translation>セーブサイズの不一致</translation>
    </message>
    <message>
        <source>The emulator core is currently reporting a save size which is different than what we detected on the cartridge.

Backups of the original save on the cartridge is made to the vault, however proceeding may create unusable saves.

Would you like to proceed?
</source>
        <translation>エミュレーターコアが報告しているセーブサイズが、カートリッジで検出したサイズと異なります。

カートリッジの元のセーブは保管庫にバックアップされますが、続行すると使用できないセーブが作成される可能性があります。

続行しますか?
</translation>
    </message>
</context>
<context>
    <name>SavestateDropdownWidget</name>
    <message>
        <source>Slot %1</source>
        <translation>スロット %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>空き</translation>
    </message>
    <message>
        <source>Save State</source>
        <translation>ステートをセーブ</translation>
    </message>
    <message>
        <source>Load State</source>
        <translation>ステートをロード</translation>
    </message>
    <message>
        <source>Delete State</source>
        <translation>ステートを削除</translation>
    </message>
</context>
<context>
    <name>SavestateManager</name>
    <message>
        <source>Failed to create savestates directory</source>
        <translation>ステートセーブ用フォルダーを作成できませんでした</translation>
    </message>
    <message>
        <source>Failed to serialize state</source>
        <translation>ステートをシリアライズできませんでした</translation>
    </message>
    <message>
        <source>No savestate in slot %1</source>
        <translation>スロット %1 にステートセーブはありません</translation>
    </message>
    <message>
        <source>Failed to load state</source>
        <translation>ステートを読み込めませんでした</translation>
    </message>
    <message>
        <source>Failed to delete state</source>
        <translation>ステートを削除できませんでした</translation>
    </message>
    <message>
        <source>Invalid slot number</source>
        <translation>無効なスロット番号です</translation>
    </message>
    <message>
        <source>No game loaded</source>
        <translation>ゲームが読み込まれていません</translation>
    </message>
    <message>
        <source>Not enough space left to save the state</source>
        <translation>ステートを保存するための空き容量が足りません</translation>
    </message>
    <message>
        <source>The savestate is damaged (its size is wrong) and was not loaded</source>
        <translation>ステートセーブが破損しているため (サイズが正しくありません)、読み込みませんでした</translation>
    </message>
</context>
<context>
    <name>ScoreWidget</name>
    <message>
        <source>Perfect, highly recommended!</source>
        <translation>完璧、強くおすすめ!</translation>
    </message>
    <message>
        <source>Awesome, definitely a must-play!</source>
        <translation>最高、絶対にプレイすべき!</translation>
    </message>
    <message>
        <source>Great, would replay more than once.</source>
        <translation>すばらしい、何度でも遊びたくなる。</translation>
    </message>
    <message>
        <source>Best enjoyed in a full playthrough.</source>
        <translation>最後まで通してプレイするのがおすすめ。</translation>
    </message>
    <message>
        <source>Good, worth giving it a try.</source>
        <translation>良作、一度は試す価値あり。</translation>
    </message>
    <message>
        <source>Fun, but could be better.</source>
        <translation>楽しいけれど、もう一歩。</translation>
    </message>
    <message>
        <source>Not our no. 1 favorite.</source>
        <translation>いちばんのお気に入りではない。</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Searching...</source>
        <translation>検索中...</translation>
    </message>
    <message>
        <source>Looking for your Tessik device.
Please make sure it&apos;s connected.</source>
        <translation>Tessik デバイスを探しています。
接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>Not working?</source>
        <translation>うまくいきませんか?</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Cheat Codes</source>
        <translation>チートコード</translation>
    </message>
    <message>
        <source>Failed to load core. Please load a valid core.</source>
        <translation>コアの読み込みに失敗しました。有効なコアを読み込んでください。</translation>
    </message>
    <message>
        <source>Core Load Failed</source>
        <translation>コアの読み込みに失敗</translation>
    </message>
    <message>
        <source>Built-In Core Used</source>
        <translation>内蔵コアを使用</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Core Selector</source>
        <translation>コア選択</translation>
    </message>
    <message>
        <source>Emulator</source>
        <translation>エミュレーター</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Integrations</source>
        <translation>連携</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>操作</translation>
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
        <translation>デフォルトに戻す</translation>
    </message>
    <message>
        <source>Rebind keys</source>
        <translation>キーを再割り当て</translation>
    </message>
</context>
<context>
    <name>StartControllerButton</name>
    <message>
        <source>START</source>
        <translation>スタート</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ストップ</translation>
    </message>
</context>
<context>
    <name>StartControllerWidget</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Access the Vault for this game. The vault contains auto-saves created while playing the game.</source>
        <translation>このゲームの保管庫を開きます。保管庫には、プレイ中に作成されたオートセーブが入っています。</translation>
    </message>
</context>
<context>
    <name>TermsOfServiceWindow</name>
    <message>
        <source>Decline</source>
        <translation>同意しない</translation>
    </message>
    <message>
        <source>I Agree</source>
        <translation>同意する</translation>
    </message>
    <message>
        <source>Error: Could not load Terms of Service.</source>
        <translation>エラー: 利用規約を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Terms of Service</source>
        <translation>利用規約</translation>
    </message>
</context>
<context>
    <name>UnsavedQuitAlertBox</name>
    <message>
        <source>You are about to quit.</source>
        <translation>終了しようとしています。</translation>
    </message>
    <message>
        <source>Do you want to overwrite the current save to your cartridge?
</source>
        <translation>カートリッジの現在のセーブを上書きしますか?
</translation>
    </message>
</context>
<context>
    <name>UpdateDownloadManager</name>
    <message>
        <source>The firmware address is not a secure (https) address.</source>
        <translation>ファームウェアのアドレスは安全な (https) アドレスではありません。</translation>
    </message>
    <message>
        <source>The firmware could not be downloaded: %1</source>
        <translation>ファームウェアをダウンロードできませんでした: %1</translation>
    </message>
    <message>
        <source>The firmware image is larger than any reader&apos;s firmware.</source>
        <translation>ファームウェアイメージが、どのリーダーのファームウェアよりも大きくなっています。</translation>
    </message>
    <message>
        <source>The firmware could not be stored in a temporary file: %1</source>
        <translation>ファームウェアを一時ファイルに保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>ViewRouter</name>
    <message>
        <source>Backup Game</source>
        <translation>ゲームをバックアップ</translation>
    </message>
    <message>
        <source>Upload Homebrew</source>
        <translation>ホームブリューを書き込み</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>セーブをバックアップ</translation>
    </message>
    <message>
        <source>Upload Save</source>
        <translation>セーブを書き込み</translation>
    </message>
    <message>
        <source>Archive your game data securely on your computer, making a digital equivalent of your game collection. Game files are compatible with your chosen emulator.

Tip: Our app runs a Data Integrity Test to make sure that you are getting an accurate reproduction of the cartridge’s content.</source>
        <translation>ゲームデータをコンピューターに安全に保存し、ゲームコレクションのデジタル版を作成します。ゲームファイルはお好みのエミュレーターで使用できます。

ヒント: このアプリはデータ整合性テストを実行し、カートリッジの内容を正確に複製できていることを確認します。</translation>
    </message>
    <message>
        <source>Overwrite the game data on your cartridge with a different file. Make sure the game file you’re writing is valid by testing it in an external emulator first.

Tip: Transfer your homebrew game to a cartridge and play it on original hardware.</source>
        <translation>カートリッジのゲームデータを別のファイルで上書きします。書き込むゲームファイルが有効かどうか、先に外部エミュレーターでテストしてください。

ヒント: 自作のホームブリューゲームをカートリッジに転送して、実機でプレイしましょう。</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from the cartridge to your computer. You can then back up your save file or edit it with an external program.

Tip: Transfer your save to the computer, replace the battery and transfer it back to the cartridge safely.</source>
        <translation>セーブデータの複製をカートリッジからコンピューターに転送します。その後、セーブファイルをバックアップしたり、外部プログラムで編集したりできます。

ヒント: セーブをコンピューターに転送し、電池を交換してから、安全にカートリッジへ戻しましょう。</translation>
    </message>
    <message>
        <source>Transfer a duplicate of your save data from your computer to the cartridge and pick the game up right where you left off.

Tip: Use external programs to trigger in-game events or customize gameplay.</source>
        <translation>セーブデータの複製をコンピューターからカートリッジに転送し、中断したところからゲームを再開できます。

ヒント: 外部プログラムを使って、ゲーム内イベントを発生させたりゲームプレイをカスタマイズしたりできます。</translation>
    </message>
</context>
<context>
    <name>VistrelApp</name>
    <message>
        <source>Firmware Updated</source>
        <translation>ファームウェアを更新しました</translation>
    </message>
    <message>
        <source>Your device firmware has been updated successfully.</source>
        <translation>デバイスのファームウェアが正常に更新されました。</translation>
    </message>
    <message>
        <source>Firmware Update Failed</source>
        <translation>ファームウェアの更新に失敗しました</translation>
    </message>
    <message>
        <source>The firmware update could not be completed. Please try again.</source>
        <translation>ファームウェアの更新を完了できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The firmware image did not match its digest, so the reader was not written.</source>
        <translation>ファームウェアイメージがダイジェストと一致しなかったため、リーダーには何も書き込まれませんでした。</translation>
    </message>
    <message>
        <source>The firmware image could not be deciphered, so the reader was not written.</source>
        <translation>ファームウェアイメージを復号できなかったため、リーダーには何も書き込まれませんでした。</translation>
    </message>
    <message>
        <source>The update manifest has no firmware for this reader and its board revision, so the reader was not written.</source>
        <translation>更新マニフェストにこのリーダーとそのボードリビジョン用のファームウェアがないため、リーダーには何も書き込まれませんでした。</translation>
    </message>
    <message>
        <source>The reader&apos;s board revision is not known, so the reader was not written.</source>
        <translation>リーダーのボードリビジョンが不明なため、リーダーには何も書き込まれませんでした。</translation>
    </message>
    <message>
        <source>Save Backup Failed</source>
        <translation>セーブのバックアップに失敗しました</translation>
    </message>
    <message>
        <source>A copy of the save could not be stored in the vault folder %1. The save itself is unchanged; check that the folder can be written and that the disk has room.</source>
        <translation>保管庫フォルダー %1 にセーブのコピーを保存できませんでした。セーブ自体は変更されていません。フォルダーに書き込めるか、ディスクに空きがあるか確認してください。</translation>
    </message>
    <message>
        <source>Firmware updates are not available in this build.</source>
        <translation>このビルドではファームウェアの更新を利用できません。</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreen</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Customize general settings to offer a personalized experience.</source>
        <translation>一般設定をカスタマイズして、自分好みの使い心地にできます。</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <source>Configure how transfers are handled in the Data section of Vistrel.</source>
        <translation>Vistrelの「データ」セクションでの転送の扱い方を設定します。</translation>
    </message>
    <message>
        <source>Preferred Language</source>
        <translation>使用言語</translation>
    </message>
    <message>
        <source>Allows you to change the language in which the Vistrel software is presented. It requires an application restart in order to update the language accross the entire application.</source>
        <translation>Vistrelソフトウェアの表示言語を変更できます。アプリケーション全体の言語を切り替えるには、アプリケーションの再起動が必要です。</translation>
    </message>
    <message>
        <source>Autosave to cartridge</source>
        <translation>カートリッジに自動セーブ</translation>
    </message>
    <message>
        <source>Once you save in-game, or the game modifies the save internally, your Tessik device will automatically write the save to the cartridge. This feature is still in development.</source>
        <translation>ゲーム内でセーブしたとき、またはゲームが内部でセーブデータを変更したときに、Tessikデバイスがセーブデータを自動的にカートリッジに書き込みます。この機能はまだ開発中です。</translation>
    </message>
    <message>
        <source>FPS Counter</source>
        <translation>FPSカウンター</translation>
    </message>
    <message>
        <source>Displays the current frames per second (FPS) of the game being played.</source>
        <translation>プレイ中のゲームの現在のフレームレート（FPS）を表示します。</translation>
    </message>
    <message>
        <source>Pixel Perfect Mode</source>
        <translation>ピクセルパーフェクトモード</translation>
    </message>
    <message>
        <source>When enabled, games are displayed with integer scaling to ensure pixels are displayed at exact multiples of their original size. This eliminates graphical artifacts and preserves the authentic look of retro games at the expense of some screen space.</source>
        <translation>有効にすると、ゲームを整数倍で拡大表示し、ピクセルが元のサイズのちょうど整数倍で表示されるようにします。画面の一部が使われなくなる代わりに、表示の乱れがなくなり、レトロゲーム本来の見た目が保たれます。</translation>
    </message>
    <message>
        <source>Enable verbose debug logs (requires restart)</source>
        <translation>詳細なデバッグログを有効にする（再起動が必要）</translation>
    </message>
    <message>
        <source>When enabled, the Vistrel software will output more detailed logs to help diagnose issues. This setting is useful for troubleshooting and should be disabled when not needed.</source>
        <translation>有効にすると、Vistrelソフトウェアが問題の診断に役立つより詳細なログを出力します。トラブルシューティングに便利な設定ですが、必要ないときは無効にしてください。</translation>
    </message>
    <message>
        <source>Enable Rewind</source>
        <translation>巻き戻しを有効にする</translation>
    </message>
    <message>
        <source>Enables the rewind feature, allowing you to go back in time during gameplay. This is useful for correcting mistakes or exploring different game paths without starting over.</source>
        <translation>巻き戻し機能を有効にし、プレイ中に時間をさかのぼれるようにします。ミスを取り消したり、最初からやり直さずに別の進め方を試したりするのに便利です。</translation>
    </message>
    <message>
        <source>Enable Fast Forward</source>
        <translation>早送りを有効にする</translation>
    </message>
    <message>
        <source>When enabled, this feature allows you to speed up the game playback, making it easier to skip through slower sections or quickly navigate through menus.</source>
        <translation>有効にすると、ゲームの進行を速めて、遅い場面を飛ばしたりメニューを素早く操作したりできます。</translation>
    </message>
    <message>
        <source>Enable Soft Reset</source>
        <translation>ソフトリセットを有効にする</translation>
    </message>
    <message>
        <source>Enables the soft reset feature, allowing you to quickly reset the game without turning off the emulation. This is useful for quickly restarting a game or returning to the main menu.</source>
        <translation>ソフトリセット機能を有効にし、エミュレーションを止めずにゲームを素早くリセットできるようにします。ゲームをすぐにやり直したり、メインメニューに戻ったりするのに便利です。</translation>
    </message>
    <message>
        <source>Enable Picture-in-Picture</source>
        <translation>ピクチャーインピクチャーを有効にする</translation>
    </message>
    <message>
        <source>Enables the Picture-in-Picture (PiP) mode, allowing you to view the game in a small window. This is useful for multitasking.</source>
        <translation>ピクチャーインピクチャー（PiP）モードを有効にし、ゲームを小さなウィンドウで表示できるようにします。ほかの作業をしながら遊ぶのに便利です。</translation>
    </message>
    <message>
        <source>Enable Save States</source>
        <translation>ステートセーブを有効にする</translation>
    </message>
    <message>
        <source>Enables save states, allowing you to save and load your game progress at any point. This is useful for preserving your progress or quickly retrying difficult sections.</source>
        <translation>ステートセーブを有効にし、いつでもゲームの進行状況をセーブ・ロードできるようにします。進行状況を残したり、難しい場面を素早くやり直したりするのに便利です。</translation>
    </message>
    <message>
        <source>Always Show Controls</source>
        <translation>コントロールを常に表示</translation>
    </message>
    <message>
        <source>When enabled, the emulation control bar remains visible at all times during gameplay. When disabled, the controls will automatically hide after a few seconds of inactivity.</source>
        <translation>有効にすると、プレイ中はエミュレーションのコントロールバーが常に表示されます。無効にすると、数秒間操作がないとコントロールが自動的に隠れます。</translation>
    </message>
    <message>
        <source>Replay App Tour</source>
        <translation>アプリツアーをもう一度見る</translation>
    </message>
    <message>
        <source>When enabled, the app tour will be shown the next time you start the application. After the tour completes, this setting will be automatically disabled.</source>
        <translation>有効にすると、次回アプリケーションを起動したときにアプリツアーが表示されます。ツアーが終わると、この設定は自動的に無効になります。</translation>
    </message>
    <message>
        <source>Photo Scaling</source>
        <translation>写真の拡大縮小</translation>
    </message>
    <message>
        <source>Scales GB Camera saved photos to the specified size.</source>
        <translation>GB Cameraで保存した写真を指定したサイズに拡大縮小します。</translation>
    </message>
    <message>
        <source>RTC data in save file</source>
        <translation>セーブファイルにRTCデータを含める</translation>
    </message>
    <message>
        <source>When enabled and supported by the game, Vistrel adds real-time clock (RTC) data to the save file. This ensures accurate preservation of time-based events. Note that this will increase the file size and might make it incompatible with other software.</source>
        <translation>有効にすると、ゲームが対応している場合にVistrelがリアルタイムクロック（RTC）のデータをセーブファイルに追加します。これにより、時間に関係するイベントが正確に保たれます。ファイルサイズが大きくなり、ほかのソフトウェアと互換性がなくなる場合があることにご注意ください。</translation>
    </message>
    <message>
        <source>Verify Save After Writing Process</source>
        <translation>書き込み後にセーブを検証</translation>
    </message>
    <message>
        <source>Activating this setting prompts Vistrel to check that the save file remains uncorrupted after being written to the cartridge. It ensures your game progress has been safely stored.</source>
        <translation>この設定を有効にすると、Vistrelはカートリッジへの書き込み後にセーブファイルが破損していないか確認します。ゲームの進行状況が確実に保存されたことを確かめられます。</translation>
    </message>
    <message>
        <source>Verify Save is Read Properly</source>
        <translation>セーブが正しく読み込まれたか検証</translation>
    </message>
    <message>
        <source>When this setting is enabled, Vistrel reads the save file from the cartridge multiple times and reviews any discrepancies to prevent data corruption.</source>
        <translation>この設定を有効にすると、Vistrelはカートリッジからセーブファイルを複数回読み込み、食い違いがないか確認してデータの破損を防ぎます。</translation>
    </message>
    <message>
        <source>Verify Homebrew File Integrity</source>
        <translation>自作ソフトのファイルの整合性を検証</translation>
    </message>
    <message>
        <source>This setting enables Vistrel to confirm the integrity of a homebrew game after transferring it to the cartridge, making sure there are no issues affecting your work.</source>
        <translation>この設定を有効にすると、Vistrelは自作ゲームをカートリッジに転送した後にその整合性を確認し、作品に影響する問題がないことを確かめます。</translation>
    </message>
</context>
<context>
    <name>VistrelSettingsScreenOption</name>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Open Log Directory</source>
        <translation>ログフォルダーを開く</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Graphics Hardware Not Supported</source>
        <translation>グラフィックハードウェアに対応していません</translation>
    </message>
    <message>
        <source>Your graphics hardware does not meet the minimum requirements.

This application requires OpenGL 3.2 or higher (or OpenGL ES 2.0+).
Please ensure your graphics drivers are up to date.</source>
        <translation>お使いのグラフィックハードウェアは最小要件を満たしていません。

このアプリには OpenGL 3.2 以降 (または OpenGL ES 2.0 以降) が必要です。
グラフィックドライバーが最新であることを確認してください。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>App Update Available</source>
        <translation>アプリのアップデートがあります</translation>
    </message>
    <message>
        <source>A new version of Vistrel is available.</source>
        <translation>Vistrel の新しいバージョンが利用できます。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Device Update Available</source>
        <translation>デバイスのアップデートがあります</translation>
    </message>
    <message>
        <source>A firmware update is available for your Tessik device.</source>
        <translation>お使いの Tessik デバイスのファームウェアアップデートが利用できます。</translation>
    </message>
    <message>
        <source>Save Not Written</source>
        <translation>セーブは書き込まれませんでした</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. The game&apos;s save is kept in the vault: %1</source>
        <translation>ゲームのセーブをカートリッジに書き込めなかったため、カートリッジのセーブは変更されていません。ゲームのセーブは保管庫に保存されています: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. The game&apos;s save is kept in the vault: %1</source>
        <translation>ゲームのセーブをカートリッジに最後まで書き込めなかったため、カートリッジのセーブが書きかけになっている可能性があります。ゲームのセーブは保管庫に保存されています: %1</translation>
    </message>
    <message>
        <source>Main Hub</source>
        <translation>メインハブ</translation>
    </message>
    <message>
        <source>Choose between playing the game, transferring data or accessing more info.</source>
        <translation>ゲームをプレイするか、データを転送するか、詳しい情報を見るかを選べます。</translation>
    </message>
    <message>
        <source>Play Tab</source>
        <translation>プレイタブ</translation>
    </message>
    <message>
        <source>Learn more about your game, or have a play session on the in-app emulator.</source>
        <translation>ゲームの詳細を確認したり、アプリ内エミュレーターでプレイしたりできます。</translation>
    </message>
    <message>
        <source>Start Play Session</source>
        <translation>プレイを開始</translation>
    </message>
    <message>
        <source>Launch the in-app emulator for an authentic, accurate experience.</source>
        <translation>アプリ内エミュレーターを起動して、本物に忠実なプレイを楽しめます。</translation>
    </message>
    <message>
        <source>Vistrel Settings</source>
        <translation>Vistrel の設定</translation>
    </message>
    <message>
        <source>Configure parameters to make the app your own.</source>
        <translation>各種設定を調整して、アプリを自分好みにカスタマイズできます。</translation>
    </message>
    <message>
        <source>Save Vault</source>
        <translation>セーブ保管庫</translation>
    </message>
    <message>
        <source>Access and manage saves created automatically in the &lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;Save Vault&lt;/a&gt;.</source>
        <translation>&lt;a href=&quot;#&quot; style=&apos;color: white&apos;&gt;セーブ保管庫&lt;/a&gt;に自動作成されたセーブを確認・管理できます。</translation>
    </message>
    <message>
        <source>Device Switcher</source>
        <translation>デバイス切り替え</translation>
    </message>
    <message>
        <source>Select between multiple Tessik devices connected to the same computer.</source>
        <translation>同じコンピューターに接続された複数の Tessik デバイスを切り替えられます。</translation>
    </message>
    <message>
        <source>Counterfeit Detection</source>
        <translation>偽造品の検出</translation>
    </message>
    <message>
        <source>Your cartridge has been analysed for some of the most common counterfeit markers.</source>
        <translation>お使いのカートリッジは、よくある偽造品の特徴についてチェック済みです。</translation>
    </message>
    <message>
        <source>Data Tab</source>
        <translation>データタブ</translation>
    </message>
    <message>
        <source>Backup, transfer and manage official/homebrew game and save data.</source>
        <translation>正規品やホームブリューのゲームデータとセーブデータをバックアップ、転送、管理できます。</translation>
    </message>
    <message>
        <source>Backup Save</source>
        <translation>セーブをバックアップ</translation>
    </message>
    <message>
        <source>Create digital copies of your save data.</source>
        <translation>セーブデータのデジタルコピーを作成します。</translation>
    </message>
    <message>
        <source>Start Backup Session</source>
        <translation>バックアップを開始</translation>
    </message>
    <message>
        <source>Begin archiving the save data.</source>
        <translation>セーブデータのアーカイブを開始します。</translation>
    </message>
    <message>
        <source>Game Stopped Responding</source>
        <translation>ゲームが応答しなくなりました</translation>
    </message>
    <message>
        <source>The game stopped responding and has been stopped. The save on the cartridge and the copies in the vault are kept as they were. Please close Vistrel and open it again to play.</source>
        <translation>ゲームが応答しなくなったため停止しました。カートリッジのセーブデータと保管庫のコピーはそのまま保持されています。プレイするには Vistrel を閉じてから再度開いてください。</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written to the cartridge, so the save on the cartridge is unchanged. No copy of it could be confirmed in the vault either: %1</source>
        <translation>ゲームのセーブをカートリッジに書き込めなかったため、カートリッジのセーブは変更されていません。保管庫にもコピーを確認できませんでした: %1</translation>
    </message>
    <message>
        <source>The game&apos;s save could not be written whole to the cartridge, so the cartridge may now hold a half-written save. No copy of it could be confirmed in the vault either: %1</source>
        <translation>ゲームのセーブをカートリッジに最後まで書き込めなかったため、カートリッジのセーブが書きかけになっている可能性があります。保管庫にもコピーを確認できませんでした: %1</translation>
    </message>
</context>
</TS>
