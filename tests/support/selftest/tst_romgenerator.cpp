// test-labels: unit integration
// test-timeout: 300
// test-env: VISTREL_MGBA_CORE=${VISTREL_MGBA_CORE_PATH}
// test-depends: vistrel_core_libraries
#include "romgen/RomGenerator.h"

#include <libretro.h>

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the core hands the front end; one core at a time in this process.
struct Frontend
{
    // The core is handed a pointer into this array, so it must not be changed once the callbacks
    // are set.
    QByteArray systemDirectory;
    // The last frame as the core sent it, row padding included: pitch * height bytes.
    QByteArray frame;
    unsigned width = 0;
    unsigned height = 0;
    size_t pitch = 0;
    // This is the format libretro assumes until a core sets another one.
    int pixelFormat = RETRO_PIXEL_FORMAT_0RGB1555;
};
// Libretro callbacks carry no user pointer, so their results have to land in a global.
Frontend frontend;

// Answers the few requests needed to run a game. Returning false for the rest tells the core that
// the request is not supported, and it has to manage without.
bool environment(unsigned command, void* data)
{
    switch (command) {
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
        frontend.pixelFormat = *static_cast<const int*>(data);
        return true;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
        *static_cast<const char**>(data) = frontend.systemDirectory.constData();
        return true;
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
        *static_cast<bool*>(data) = true;
        return true;
    default:
        return false;
    }
}

void videoRefresh(const void* data, unsigned width, unsigned height, size_t pitch)
{
    // A null frame means "show the previous one again", which the core may send because
    // GET_CAN_DUPE was answered with true. The stored frame therefore stays.
    if (!data) {
        return;
    }
    frontend.width = width;
    frontend.height = height;
    frontend.pitch = pitch;
    // The core's buffer is only good during this call, so the bytes are copied.
    frontend.frame = QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(pitch * height));
}

void audioSample(int16_t, int16_t)
{
}
// Reports every frame as consumed, so the core has nothing left over to send again.
size_t audioBatch(const int16_t*, size_t frames)
{
    return frames;
}
void inputPoll()
{
}
int16_t inputState(unsigned, unsigned, unsigned, unsigned)
{
    return 0;
}

// Gives a raw pixel value that is good for comparing pixels of the same frame, not a colour in a
// common format. Rows are found by pitch, since they may be wider than the picture. For 32-bit
// pixels the unused top byte is masked off, because its content may differ between equal colours.
uint32_t pixelAt(int x, int y)
{
    const char* row = frontend.frame.constData() + static_cast<size_t>(y) * frontend.pitch;
    if (frontend.pixelFormat == RETRO_PIXEL_FORMAT_XRGB8888) {
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
    return reinterpret_cast<const uint16_t*>(row)[x];
}

// The libretro entry points of a core loaded at run time. The pointers are usable only after
// load() has returned true, and only while the library stays loaded.
struct Core
{
    QLibrary library;
    void (*setEnvironment)(retro_environment_t) = nullptr;
    void (*setVideoRefresh)(retro_video_refresh_t) = nullptr;
    void (*setAudioSample)(retro_audio_sample_t) = nullptr;
    void (*setAudioSampleBatch)(retro_audio_sample_batch_t) = nullptr;
    void (*setInputPoll)(retro_input_poll_t) = nullptr;
    void (*setInputState)(retro_input_state_t) = nullptr;
    void (*init)() = nullptr;
    void (*deinit)() = nullptr;
    bool (*loadGame)(const retro_game_info*) = nullptr;
    void (*unloadGame)() = nullptr;
    void (*run)() = nullptr;
    void (*reset)() = nullptr;
    void* (*memoryData)(unsigned) = nullptr;
    size_t (*memorySize)(unsigned) = nullptr;

    // T is deduced from the member passed in, so each symbol is cast to the exact type of the
    // pointer that receives it.
    template <typename T> bool resolve(T& function, const char* name)
    {
        function = reinterpret_cast<T>(library.resolve(name));
        return function != nullptr;
    }

    // The chain stops at the first symbol that is missing, so after a false result some pointers
    // may be set and others still null.
    bool load(const QString& path)
    {
        library.setFileName(path);
        return library.load() && resolve(setEnvironment, "retro_set_environment") &&
               resolve(setVideoRefresh, "retro_set_video_refresh") &&
               resolve(setAudioSample, "retro_set_audio_sample") &&
               resolve(setAudioSampleBatch, "retro_set_audio_sample_batch") &&
               resolve(setInputPoll, "retro_set_input_poll") && resolve(setInputState, "retro_set_input_state") &&
               resolve(init, "retro_init") && resolve(deinit, "retro_deinit") && resolve(loadGame, "retro_load_game") &&
               resolve(unloadGame, "retro_unload_game") && resolve(run, "retro_run") && resolve(reset, "retro_reset") &&
               resolve(memoryData, "retro_get_memory_data") && resolve(memorySize, "retro_get_memory_size");
    }
};

} // namespace

// Checks generated images in two ways: by recomputing the header fields from the bytes, and by
// running the Game Boy ones in a real emulator core. Qt Test calls initTestCase() first and
// cleanupTestCase() last, and the one core loaded there serves all data rows.
class TestRomGenerator : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    Core m_core;
    bool m_coreReady = false;
    QString m_coreProblem;

    // Debian's mGBA core as the build unpacked it for the program's resources.
    static QString mgbaCore() { return qEnvironmentVariable("VISTREL_MGBA_CORE"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the core gets its callbacks, since it may ask for the directory as soon as it
        // has them.
        frontend.systemDirectory = QFile::encodeName(m_dir.path());
        const QString path = mgbaCore();
        if (path.isEmpty()) {
            // The problem is only noted here. A failure in initTestCase() would skip every test,
            // also the header tests that need no core.
            m_coreProblem = QStringLiteral("VISTREL_MGBA_CORE names no core");
            return;
        }
        if (!m_core.load(path)) {
            m_coreProblem = QStringLiteral("cannot load %1: %2").arg(path, m_core.library.errorString());
            return;
        }
        // Libretro wants the environment callback in place before retro_init, which may already
        // send requests through it.
        m_core.setEnvironment(environment);
        m_core.setVideoRefresh(videoRefresh);
        m_core.setAudioSample(audioSample);
        m_core.setAudioSampleBatch(audioBatch);
        m_core.setInputPoll(inputPoll);
        m_core.setInputState(inputState);
        m_core.init();
        m_coreReady = true;
    }

    void cleanupTestCase()
    {
        // Only a core whose init() has run may be shut down.
        if (m_coreReady) {
            m_core.deinit();
        }
    }

    void gameBoyHeadersAreValid_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cartridgeType");
        QTest::newRow("gb") << int(RomGenerator::Kind::GameBoy) << 0x00;
        QTest::newRow("gbc") << int(RomGenerator::Kind::GameBoyColor) << 0x00;
        QTest::newRow("battery") << int(RomGenerator::Kind::GameBoyBatteryRam) << 0x03;
        QTest::newRow("camera") << int(RomGenerator::Kind::GameBoyCamera) << 0xFC;
        QTest::newRow("clock") << int(RomGenerator::Kind::GameBoyClock) << 0x10;
    }

    void gameBoyHeadersAreValid()
    {
        QFETCH(int, kind);
        QFETCH(int, cartridgeType);
        const QByteArray image = RomGenerator::generate(static_cast<RomGenerator::Kind>(kind));
        QCOMPARE(image.size(), 0x8000);
        QCOMPARE(image.mid(0x104, 48).toHex(), QByteArray("ceed6666cc0d000b03730083000c000d0008111f8889000edccc6ee6"
                                                          "ddddd999bbbb67636e0eecccdddc999fbbb9333e"));
        uint8_t x = 0;
        for (int i = 0x134; i <= 0x14C; ++i) {
            // The header checksum: each byte and a further 1 are subtracted, modulo 256. For 25
            // zero bytes that would give -25, which is 0xE7.
            x = static_cast<uint8_t>(x - static_cast<uint8_t>(image.at(i)) - 1);
        }
        QCOMPARE(static_cast<uint8_t>(image.at(0x14D)), x);
        uint16_t sum = 0;
        for (int i = 0; i < image.size(); ++i) {
            // The global checksum covers the whole image except its own two bytes, and it is
            // stored with the high byte first.
            if (i != 0x14E && i != 0x14F) {
                sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(image.at(i)));
            }
        }
        QCOMPARE((static_cast<uint8_t>(image.at(0x14E)) << 8) | static_cast<uint8_t>(image.at(0x14F)), int(sum));
        QCOMPARE(static_cast<uint8_t>(image.at(0x147)), uint8_t(cartridgeType));

        // The seven bytes are made of the first title byte, the cartridge type, two bytes not
        // checked here, and the three checksum bytes from 0x14D to 0x14F.
        const QByteArray lookup = RomGenerator::lookupBytes(image, RomGenerator::Platform::GameBoy);
        QCOMPARE(lookup.size(), 7);
        QCOMPARE(lookup.at(0), image.at(0x134));
        // The cartridge model reads the clock flag from the second lookup byte.
        QCOMPARE(static_cast<uint8_t>(lookup.at(1)), uint8_t(cartridgeType));
        QCOMPARE(lookup.mid(4), image.mid(0x14D, 3));
    }

    void otherPlatformHeadersAreValid()
    {
        const QByteArray gba = RomGenerator::generate(RomGenerator::Kind::GameBoyAdvance);
        QCOMPARE(static_cast<uint8_t>(gba.at(0xB2)), uint8_t(0x96));
        uint8_t check = 0;
        for (int i = 0xA0; i <= 0xBC; ++i) {
            check = static_cast<uint8_t>(check - static_cast<uint8_t>(gba.at(i)));
        }
        // The header check is the negated sum of 0xA0 to 0xBC less 0x19, so a sum of 0x100 would
        // give 0xE7.
        QCOMPARE(static_cast<uint8_t>(gba.at(0xBD)), static_cast<uint8_t>(check - 0x19));
        QCOMPARE(RomGenerator::lookupBytes(gba, RomGenerator::Platform::GameBoyAdvance),
                 QByteArray("A") + QByteArray("VAD") + QByteArray("V") + gba.mid(0xBC, 2));

        for (bool hiRom : {false, true}) {
            const QByteArray snes =
                RomGenerator::generate(hiRom ? RomGenerator::Kind::SnesHiRom : RomGenerator::Kind::SnesLoRom);
            const int header = hiRom ? 0xFFC0 : 0x7FC0;
            // SNES words are stored with the low byte first.
            const auto word = [&snes](int offset) {
                return static_cast<uint8_t>(snes.at(offset)) | (static_cast<uint8_t>(snes.at(offset + 1)) << 8);
            };
            // The complement and the checksum are bitwise opposites. That lets the sum below
            // include both fields: their four bytes add up to 0x1FE whatever the checksum is. With
            // 0x1234 and 0xEDCB, 0x12 + 0xED and 0x34 + 0xCB are 0xFF each.
            QCOMPARE(word(header + 0x1C) ^ word(header + 0x1E), 0xFFFF);
            uint16_t sum = 0;
            for (char b : snes) {
                sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(b));
            }
            QCOMPARE(word(header + 0x1E), int(sum));
            QCOMPARE(RomGenerator::snesMapMask(snes), uint16_t(hiRom ? 0xFF00 : 0x7F00));
            const QByteArray lookup = RomGenerator::lookupBytes(snes, RomGenerator::Platform::Snes);
            QCOMPARE(lookup.left(2), snes.mid(header + 0x1E, 2));
            QCOMPARE(lookup.at(4), 'V'); // first title byte
            QCOMPARE(lookup.at(6), 'V'); // first byte of the game code
        }
        // An image of zeros has a valid header at neither place, and the mask 0 says so.
        QCOMPARE(RomGenerator::snesMapMask(QByteArray(0x10000, '\0')), uint16_t(0));

        const QByteArray n64 = RomGenerator::generate(RomGenerator::Kind::Nintendo64);
        // The big-endian byte order of N64 images; a byte-swapped image would begin with 37804012.
        QCOMPARE(n64.left(4).toHex(), QByteArray("80371240"));
        QCOMPARE(RomGenerator::lookupBytes(n64, RomGenerator::Platform::Nintendo64).left(4), n64.mid(0x3C, 4));
    }

    // Two images with equal lookup bytes could not be told apart by them, so each kind must give a
    // new entry. On a clash the message names the later of the two kinds.
    void everyImageHasItsOwnLookupBytes()
    {
        QSet<QByteArray> seen;
        for (RomGenerator::Kind kind : RomGenerator::allKinds()) {
            const QByteArray image = RomGenerator::generate(kind);
            QCOMPARE(RomGenerator::generate(kind), image); // deterministic
            const QByteArray lookup = RomGenerator::lookupBytes(image, RomGenerator::platformOf(kind));
            QVERIFY2(!seen.contains(lookup), qPrintable(RomGenerator::title(kind)));
            seen.insert(lookup);
        }
    }

    void mgbaRunsTheGameBoyImages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("gb") << int(RomGenerator::Kind::GameBoy);
        QTest::newRow("gbc") << int(RomGenerator::Kind::GameBoyColor);
        QTest::newRow("battery") << int(RomGenerator::Kind::GameBoyBatteryRam);
        QTest::newRow("clock") << int(RomGenerator::Kind::GameBoyClock);
    }

    void mgbaRunsTheGameBoyImages()
    {
        // A missing or broken core fails here, with the reason that initTestCase() noted.
        QVERIFY2(m_coreReady, qPrintable(QStringLiteral("mGBA libretro core unusable: ") + m_coreProblem));
        QFETCH(int, kind);
        const auto k = static_cast<RomGenerator::Kind>(kind);
        const QByteArray image = RomGenerator::generate(k);
        // Kept as a named array because info below holds a plain pointer into it.
        const QByteArray path =
            QFile::encodeName(m_dir.filePath(QStringLiteral("game.") + RomGenerator::fileSuffix(k)));
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
        // Closing flushes the image, so a core that opens the path itself finds the whole file.
        file.close();

        // The core gets both the path and the bytes. Nothing is copied here, so path and image
        // have to live until the game is unloaded.
        retro_game_info info{path.constData(), image.constData(), static_cast<size_t>(image.size()), nullptr};
        // Otherwise a frame left by the previous data row could pass the checks below.
        frontend.frame.clear();
        QVERIFY(m_core.loadGame(&info));
        // Half a second at about 60 frames a second, which leaves the program time to draw its
        // picture.
        for (int i = 0; i < 30; ++i) {
            m_core.run();
        }
        QCOMPARE(frontend.width, 160u);
        QCOMPARE(frontend.height, 144u);
        QVERIFY(!frontend.frame.isEmpty());
        // A checkerboard of 8-pixel squares: neighbouring squares differ, diagonal ones match.
        QVERIFY(pixelAt(0, 0) != pixelAt(8, 0));
        QVERIFY(pixelAt(0, 0) != pixelAt(0, 8));
        QCOMPARE(pixelAt(0, 0), pixelAt(8, 8));
        // Pixel (150, 134) lies in square (18, 16). The sum 34 is even, as it is for square (0,
        // 0), so both have the same colour.
        QCOMPARE(pixelAt(3, 3), pixelAt(150, 134));

        if (k == RomGenerator::Kind::GameBoyBatteryRam) {
            QCOMPARE(m_core.memorySize(RETRO_MEMORY_SAVE_RAM), size_t(8192));
            auto* ram = static_cast<uint8_t*>(m_core.memoryData(RETRO_MEMORY_SAVE_RAM));
            QVERIFY(ram);
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(ram), 4), QByteArray("VSTL"));
            // The program has started once, so its counter in save memory stands at 1.
            QCOMPARE(int(ram[RomGenerator::kBootCounterOffset]), 1);
            // A save put back into the core is what the program continues from.
            ram[RomGenerator::kBootCounterOffset] = 41;
            // A reset starts the program again but leaves save memory alone, so it should find 41
            // and count on to 42.
            m_core.reset();
            for (int i = 0; i < 10; ++i) {
                m_core.run();
            }
            QCOMPARE(int(ram[RomGenerator::kBootCounterOffset]), 42);
        }
        m_core.unloadGame();
    }
};

// Needs no display: only a QCoreApplication is created.
QTEST_GUILESS_MAIN(TestRomGenerator)
#include "tst_romgenerator.moc"
