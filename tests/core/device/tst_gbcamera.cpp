// test-labels: unit
#include "device/GBCameraController.h"
#include "device/GBCameraDithering.h"

#include <QtTest>

namespace {

// Checks the camera picture path on synthetic tile data, with no reader attached: raw tiles go
// through decodeFrame into a four-byte-per-pixel frame, and updateExposure then adjusts the next
// capture's parameters from that frame's brightness. The exposure tests repeat this
// decode-then-update pair so that the controller settles as it would over a run of captures.
// Controllers are created fresh in each test, but the dithering object is one shared instance that
// holds the pattern and the long or short exposure regime. updateExposure can switch that regime,
// so init() resets both settings before each test or data row.
constexpr int pixelRows = 224 * 8;

// Tiles whose pixel rows come in order: `white` rows of grey 255, `light` of 170, `dark` of 85, the rest black.
QByteArray tilesWithRows(int white, int light, int dark)
{
    QByteArray tiles;
    tiles.reserve(GBCameraController::tileBytes);
    // A tile is 16 bytes, two per pixel row, so 224 tiles give 1792 rows and 3584 bytes. A row is
    // eight pixels of one grey, which makes the mean easy to set: 896 light and 896 dark rows
    // average (170 + 85) / 2 = 127.5.
    for (int row = 0; row < pixelRows; ++row) {
        // Both bit planes set means black, so rows beyond the three counts need no branch of their
        // own.
        char lo = '\xFF';
        char hi = '\xFF';
        if (row < white) {
            lo = '\x00';
            hi = '\x00';
        } else if (row < white + light) {
            lo = '\xFF';
            hi = '\x00';
        } else if (row < white + light + dark) {
            lo = '\x00';
            hi = '\xFF';
        }
        tiles.append(lo);
        tiles.append(hi);
    }
    return tiles;
}

quint8 greyAt(const QByteArray& frame, int column, int row)
{
    // A pixel is four bytes in a picture 128 pixels wide. Byte 0 is the opaque 0xFF marker and
    // bytes 1 to 3 repeat the grey, so byte 1 is enough here.
    return static_cast<quint8>(frame.at(4 * (row * 128 + column) + 1));
}

QByteArray bytes(std::initializer_list<int> values)
{
    // Thresholds above 127 do not fit a signed char, so each int is cast; the comparisons are byte
    // for byte, and the sign does not matter.
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

} // namespace

class TestGBCamera : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QtTest calls init() before each data row too, so a row that ends in the short regime
        // cannot change the thresholds the next one sees.
        GBCameraDithering::instance()->setPattern(QStringLiteral("Standard"));
        GBCameraDithering::instance()->setLongExposure(true);
    }

    void initialParametersMatchCaptureDefaults()
    {
        GBCameraController camera;
        const auto p = camera.getCaptureParameters();
        QCOMPARE(p.exposure, quint16(375));
        QCOMPARE(p.gain, quint8(0));
        QCOMPARE(p.edgeExclusive, quint8(0));
        QCOMPARE(p.edgeMode, quint8(3));
        QCOMPARE(p.edgeRatio, quint8(2));
        QCOMPARE(p.invert, quint8(0));
        QCOMPARE(p.referenceVoltage, quint8(3));
        QCOMPARE(p.zeroPoint, quint8(1));
        QCOMPARE(p.voltageOffset, quint8(38));
        // No matrix exists until updateExposure has worked on a decoded frame, so an empty one
        // marks a controller still at its defaults.
        QVERIFY(p.ditherMatrix.isEmpty());
        QVERIFY(camera.getLatestFrame().isEmpty());
    }

    void millivoltsToOffsetRoundsHalvesAwayFromZero_data()
    {
        // The expected offsets fit a straight line from -992..992 mV onto 0..63, (mV + 992) * 63 /
        // 1984. For 192 mV that is 37.6, rounded to 38; for 0 mV it is exactly 31.5, the half that
        // must go up to 32.
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<int>("offset");
        QTest::newRow("192 mV") << 192 << 38;
        QTest::newRow("lowest") << -992 << 0;
        QTest::newRow("highest") << 992 << 63;
        QTest::newRow("zero is a half") << 0 << 32;
        QTest::newRow("64 mV") << 64 << 34;
        QTest::newRow("-192 mV") << -192 << 25;
    }
    void millivoltsToOffsetRoundsHalvesAwayFromZero()
    {
        QFETCH(int, millivolts);
        QFETCH(int, offset);
        QCOMPARE(GBCameraController::millivoltsToOffset(static_cast<qint16>(millivolts)), offset);
    }

    void decodeFrameMapsTwoBitColoursToGrey_data()
    {
        // The first byte of a pair is the low bit and the second the high bit of a colour 0 to 3,
        // and the grey is 255 - 85 * colour. The high bit alone is colour 2, hence 85.
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<int>("grey");
        QTest::newRow("lo only") << 0xFF << 0x00 << 170;
        QTest::newRow("hi only") << 0x00 << 0xFF << 85;
        QTest::newRow("both") << 0xFF << 0xFF << 0;
        QTest::newRow("neither") << 0x00 << 0x00 << 255;
    }
    void decodeFrameMapsTwoBitColoursToGrey()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(int, grey);
        // The zero-filled remainder decodes to white, so a change outside the first eight pixels
        // would show up.
        QByteArray tiles(GBCameraController::tileBytes, '\0');
        tiles[0] = static_cast<char>(lo);
        tiles[1] = static_cast<char>(hi);

        GBCameraController camera;
        camera.decodeFrame(tiles);
        const QByteArray frame = camera.getLatestFrame();
        // 128 * 112 pixels of four bytes.
        QCOMPARE(frame.size(), 57344);
        for (int column = 0; column < 8; ++column) {
            QCOMPARE(static_cast<quint8>(frame.at(4 * column)), quint8(0xFF));
            QCOMPARE(greyAt(frame, column, 0), quint8(grey));
            QCOMPARE(static_cast<quint8>(frame.at(4 * column + 2)), quint8(grey));
            QCOMPARE(static_cast<quint8>(frame.at(4 * column + 3)), quint8(grey));
        }
        // The neighbours below and to the right must stay white: the two bytes cover one pixel row
        // of one tile and no more.
        QCOMPARE(greyAt(frame, 0, 1), quint8(255));
        QCOMPARE(greyAt(frame, 8, 0), quint8(255));
    }

    void decodeFramePlacesTilesRowByRowWithBitSevenLeftmost_data()
    {
        // Sixteen tiles make a row of the picture. Tile 17 is therefore the second tile of the
        // second row: column (17 % 16) * 8 = 8, and row (17 / 16) * 8 + 3 = 11. Bit b lies 7 - b
        // pixels from the tile's left edge.
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("pixelRow");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("first tile, bit 7") << 0 << 0 << 7 << 0 << 0;
        QTest::newRow("first tile, bit 0") << 0 << 0 << 0 << 7 << 0;
        QTest::newRow("second row of tiles") << 17 << 3 << 7 << 8 << 11;
        QTest::newRow("last tile, last pixel") << 223 << 7 << 0 << 127 << 111;
        QTest::newRow("end of first tile row") << 15 << 2 << 4 << 123 << 2;
    }
    void decodeFramePlacesTilesRowByRowWithBitSevenLeftmost()
    {
        QFETCH(int, tile);
        QFETCH(int, pixelRow);
        QFETCH(int, bit);
        QFETCH(int, column);
        QFETCH(int, row);
        QByteArray tiles(GBCameraController::tileBytes, '\0');
        // Sets one bit in the low plane only, so the single marked pixel must have grey 170.
        tiles[tile * 16 + 2 * pixelRow] = static_cast<char>(1 << bit);

        GBCameraController camera;
        camera.decodeFrame(tiles);
        const QByteArray frame = camera.getLatestFrame();
        int marked = 0;
        for (int y = 0; y < 112; ++y) {
            for (int x = 0; x < 128; ++x) {
                if (greyAt(frame, x, y) != 255) {
                    ++marked;
                    QCOMPARE(x, column);
                    QCOMPARE(y, row);
                    QCOMPARE(greyAt(frame, x, y), quint8(170));
                }
            }
        }
        // Without this count, a frame left wholly white would pass, since the checks in the loop
        // run only for marked pixels.
        QCOMPARE(marked, 1);
    }

    void updateExposureMovesTowardsMidGrey_data()
    {
        // The expected exposures fit a move of 0.4 of the way from the present value to a target,
        // with fractions dropped. At mean 140 the target is 375 * 15/16 = 351.6, giving 365.6 and
        // so 365. All black doubles the target to 750: 375 + 0.4 * 375 = 525.
        QTest::addColumn<int>("whiteRows");
        QTest::addColumn<int>("lightRows");
        QTest::addColumn<int>("darkRows");
        QTest::addColumn<int>("captures");
        QTest::addColumn<int>("exposure");
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("edgeExclusive");
        QTest::addColumn<bool>("longExposure");

        QTest::newRow("mean grey 140 steps by a sixteenth") << 0 << 1160 << 632 << 1 << 365 << 0 << 1 << true;
        QTest::newRow("error of 8 steps by one") << 0 << 1080 << 712 << 1 << 374 << 0 << 1 << true;
        QTest::newRow("error within 5 keeps exposure") << 0 << 896 << 896 << 1 << 375 << 0 << 1 << true;
        QTest::newRow("error of 50 steps by an eighth") << 176 << 1616 << 0 << 1 << 356 << 0 << 1 << true;
        QTest::newRow("all white halves the target") << pixelRows << 0 << 0 << 1 << 299 << 0 << 1 << true;
        QTest::newRow("all black doubles the target") << 0 << 0 << 0 << 1 << 525 << 0 << 1 << true;
        // Sixty captures let the exposure fall to its lower limit. On the way the camera must
        // leave the long regime and clear edgeExclusive, which the single-capture rows leave set.
        QTest::newRow("all white settles at the floor") << pixelRows << 0 << 0 << 60 << 16 << 0 << 0 << false;
    }
    void updateExposureMovesTowardsMidGrey()
    {
        QFETCH(int, whiteRows);
        QFETCH(int, lightRows);
        QFETCH(int, darkRows);
        QFETCH(int, captures);
        QFETCH(int, exposure);
        QFETCH(int, gain);
        QFETCH(int, edgeExclusive);
        QFETCH(bool, longExposure);

        GBCameraController camera;
        const QByteArray tiles = tilesWithRows(whiteRows, lightRows, darkRows);
        for (int i = 0; i < captures; ++i) {
            // updateExposure measures the latest decoded frame, so a decode has to come before
            // each update.
            camera.decodeFrame(tiles);
            camera.updateExposure();
        }
        const auto p = camera.getCaptureParameters();
        QCOMPARE(int(p.exposure), exposure);
        QCOMPARE(int(p.gain), gain);
        QCOMPARE(int(p.edgeExclusive), edgeExclusive);
        QCOMPARE(GBCameraDithering::instance()->isLongExposure(), longExposure);
        // The expected matrix is rebuilt from the shared instance as the camera left it, so the
        // camera's thresholds must agree with the regime now in force.
        QCOMPARE(p.ditherMatrix, GBCameraDithering::instance()->buildMatrix(9));
    }

    void allBlackFramesSettleJustBelowTheCeilingWithGain()
    {
        GBCameraController camera;
        const QByteArray tiles = tilesWithRows(0, 0, 0);
        quint16 previous = 0;
        // From 375 the ceiling is 64 times away; at 1.4 times per capture it takes over ten
        // captures to come near, and the rest are for settling.
        for (int i = 0; i < 80; ++i) {
            camera.decodeFrame(tiles);
            camera.updateExposure();
            const quint16 now = camera.getCaptureParameters().exposure;
            // The exposure must not dip on the way up, even when the gain changes.
            QVERIFY(now >= previous);
            previous = now;
        }
        const auto p = camera.getCaptureParameters();
        // Dropped fractions can stop the approach short of its target, so the test accepts a
        // narrow band below 24000 instead of one value.
        QVERIFY2(p.exposure < 24000 && p.exposure > 23900, qPrintable(QString::number(p.exposure)));
        QCOMPARE(int(p.gain), 4);
        QCOMPARE(int(p.edgeExclusive), 1);
        QVERIFY(GBCameraDithering::instance()->isLongExposure());
    }

    void shortExposureRegimeUsesShortTable()
    {
        GBCameraController camera;
        const QByteArray tiles = tilesWithRows(pixelRows, 0, 0);
        for (int i = 0; i < 60; ++i) {
            camera.decodeFrame(tiles);
            camera.updateExposure();
        }
        // The first three bytes are cell 0. The long table's lowest thresholds are 139, 146 and
        // 160, so these values can only come from the short one.
        QCOMPARE(camera.getCaptureParameters().ditherMatrix.left(3), bytes({142, 152, 168}));
    }

    void updateExposureWithoutDecodedFrameChangesNothing()
    {
        GBCameraController camera;
        camera.updateExposure();
        const auto p = camera.getCaptureParameters();
        QCOMPARE(p.exposure, quint16(375));
        QVERIFY(p.ditherMatrix.isEmpty());
    }

    void shortTileReplyDecodesWhatIsThere()
    {
        GBCameraController camera;
        // Twenty bytes are one whole tile and the first four bytes of the next.
        camera.decodeFrame(QByteArray(20, '\xFF'));
        const QByteArray frame = camera.getLatestFrame();
        QCOMPARE(frame.size(), 57344);
        QCOMPARE(greyAt(frame, 0, 0), quint8(0));
        QCOMPARE(greyAt(frame, 8, 0), quint8(0));
        // A decoded pixel has 0xFF in byte 0, even a black one. Zero here shows that the
        // incomplete second tile was left zero-filled, which the grey alone could not tell.
        QCOMPARE(static_cast<quint8>(frame.at(4 * 8)), quint8(0));
    }

    void patternNamesInKeyOrder()
    {
        const QStringList expected = {"Standard", "Null", "2x2",      "Grid",       "Maze",
                                      "Nest",     "Fuzz", "Vertical", "Horizontal", "Diagonal"};
        const auto names = GBCameraDithering::instance()->getPatternNames();
        QCOMPARE(names.keys(), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(names.values(), expected);
    }

    void setPatternChoosesByNameAndFallsBackToStandard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Maze") << "Maze"
                              << "Maze";
        QTest::newRow("Diagonal") << "Diagonal"
                                  << "Diagonal";
        QTest::newRow("unknown") << "Sparkle"
                                 << "Standard";
        QTest::newRow("case matters") << "maze"
                                      << "Standard";
    }
    void setPatternChoosesByNameAndFallsBackToStandard()
    {
        QFETCH(QString, name);
        QFETCH(QString, chosen);
        // Starts from a pattern that no row expects, so a name that was merely ignored would leave
        // "Grid" and fail.
        GBCameraDithering::instance()->setPattern(QStringLiteral("Grid"));
        GBCameraDithering::instance()->setPattern(name);
        QCOMPARE(GBCameraDithering::instance()->getCurrentPatternName(), chosen);
    }

    void buildMatrixRampsThresholds_data()
    {
        // Each cell's three thresholds rise with its pattern index, in sixteenths of the gap to
        // the next level. For index 12 in the long table, 139 + 12 * 7 / 16 gives 144 and 146 + 12
        // * 14 / 16 gives 156, fractions dropped. Where a row's levels are equal, the index has no
        // effect.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("longExposure");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QByteArray>("triple");
        QTest::newRow("Maze first cell") << "Maze" << true << 9 << 0 << bytes({139, 146, 160});
        QTest::newRow("Standard cell 1 (index 12)") << "Standard" << true << 9 << 1 << bytes({144, 156, 182});
        QTest::newRow("Standard cell 3 (index 15)") << "Standard" << true << 9 << 3 << bytes({145, 159, 188});
        QTest::newRow("short table, index 15") << "Standard" << false << 9 << 3 << bytes({151, 167, 205});
        QTest::newRow("flat row has no ramp") << "Standard" << true << 15 << 3 << bytes({146, 146, 146});
        QTest::newRow("Null uses index 0 everywhere") << "Null" << true << 9 << 15 << bytes({139, 146, 160});
    }
    void buildMatrixRampsThresholds()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, longExposure);
        QFETCH(int, row);
        QFETCH(int, cell);
        QFETCH(QByteArray, triple);
        GBCameraDithering::instance()->setPattern(pattern);
        GBCameraDithering::instance()->setLongExposure(longExposure);
        const QByteArray matrix = GBCameraDithering::instance()->buildMatrix(row);
        // Sixteen cells of three thresholds, stored cell after cell, so a cell's triple starts at
        // 3 * cell.
        QCOMPARE(matrix.size(), 48);
        QCOMPARE(matrix.mid(3 * cell, 3), triple);
    }
};

QTEST_GUILESS_MAIN(TestGBCamera)
#include "tst_gbcamera.moc"
