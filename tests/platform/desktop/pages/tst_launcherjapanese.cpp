// test-labels: gui
#include "device/Cartridge.h"
#include "device/DeviceManager.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/FontLoader.h"
#include "platform/desktop/widgets/Translator.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/ViewRouter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPalette>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <memory>

// The launcher page in Japanese (language 1): its texts must come out in a font that has the Japanese glyphs, not as
// empty boxes.
class TestLauncherJapanese : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the test. The fonts and the stylesheet are application-wide, so they must
    // be loaded before any widget is built.
    void initTestCase()
    {
        util::setApplicationIdentity();
        FontLoader::loadFonts();
        QVERIFY(stylesheetutil::loadStylesheet(qApp));
    }

    void unknownTitleShowsInAJapaneseFont()
    {
        // The language is stored first, so that it is already in place when the translator is
        // installed.
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("1"));
        Translator::instance()->install();
        // Declared before the body widget, and therefore destroyed after it, because the body's
        // children hold pointers to the manager and the host.
        UpdateManager updates;
        DeviceManager manager(&updates);
        GameHost host;
        QWidget body;
        body.resize(1100, 620);
        // The window's dark theme colour, which the page's white texts are drawn on.
        QPalette palette = body.palette();
        palette.setColor(QPalette::Window, QColor(32, 32, 32));
        body.setPalette(palette);
        // Makes the widget fill itself with the palette colour, so that the grab below has a known
        // dark background.
        body.setAutoFillBackground(true);
        auto* emulator = new Emulator(&manager, &body);
        // A child widget is shown together with its parent unless it was hidden explicitly.
        emulator->hide();
        auto* router = new ViewRouter(&host, &manager, emulator, nullptr, &body);
        router->setView(ViewRouter::GameLauncher);
        CartDetailsWidget* page = router->getCartDetailsWidget();
        // An empty signature gives the page no title to show, which leads to the translated text
        // for an unknown one.
        Cartridge cartridge(SignatureData{});
        page->updateTitle(&cartridge);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));

        auto* title = page->findChild<AutoWrappingLabel*>(QStringLiteral("title"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("不明なタイトル"));

        // The fonts the text is actually drawn with, fallbacks included.
        QTextLayout layout(title->text(), title->font());
        // A line has to be created between beginLayout() and endLayout(), or the layout would have
        // no glyph runs.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        QList<QImage> glyphImages;
        // Each run has a single font, so text that needs fallbacks comes as several runs, and
        // every one is checked.
        for (const QGlyphRun& run : runs) {
            const QRawFont font = run.rawFont();
            QVERIFY2(QFontDatabase::writingSystems(font.familyName()).contains(QFontDatabase::Japanese),
                     qPrintable(font.familyName()));
            for (quint32 glyph : run.glyphIndexes()) {
                // Index 0 is the font's own glyph for characters it lacks.
                QVERIFY2(glyph != 0, "a missing glyph");
                glyphImages.append(font.alphaMapForGlyph(glyph));
            }
        }
        // The title has seven characters and must give seven glyphs. This also makes sure that the
        // two images compared next exist.
        QCOMPARE(glyphImages.size(), title->text().size());
        // Missing glyphs would all be drawn as the same box.
        QVERIFY(glyphImages.at(0) != glyphImages.at(1));

        // The grab shows ink where the title is.
        const QImage grab = body.grab().toImage();
        const QRect area(title->mapTo(&body, QPoint(0, 0)), title->size());
        // The title's top left corner is taken as background, so no letter may reach into it.
        const QRgb background = grab.pixel(area.topLeft());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // Only clearly lighter pixels count: on the background's grey of 32, a pixel needs
                // more than 128.
                if (qGray(grab.pixel(x, y)) - qGray(background) > 96)
                    ++ink;
            }
        }
        QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLauncherJapanese test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_launcherjapanese.moc"
