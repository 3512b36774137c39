/*
 * Shows a picture above two centred lines of text, asking for a cartridge. The constructor creates
 * the three labels first, because drawing the picture and setting the texts both write into them.
 * Later a device type swaps the picture, and a language change sets the texts again.
 */
#include "platform/desktop/pages/CartSearchPage.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QSize illustrationSize(350, 350);

} // namespace

CartSearchPage::CartSearchPage(QWidget* parent) : QWidget(parent)
{
    imageContainer = new QLabel(this);
    description = new QLabel(this);
    prompt = new QLabel(this);
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignCenter);
    renderIllustration(QStringLiteral(":/illustrations/placeholder-carts.svg"));

    imageContainer->setAlignment(Qt::AlignCenter);
    prompt->setAlignment(Qt::AlignCenter);
    description->setAlignment(Qt::AlignCenter);
    layout->addWidget(imageContainer);
    layout->addWidget(prompt);
    layout->addWidget(description);
    layout->setSpacing(5);
    setLayout(layout);

    setupObjectNames();
    retranslate();
}

CartSearchPage::~CartSearchPage()
{
    // QIcon is not a QObject, so no parent frees it; the labels are children of the page and go
    // with it.
    delete illustration;
}

void CartSearchPage::renderIllustration(const QString& path)
{
    // Null on the first call, where delete does nothing; later it frees the icon being replaced.
    delete illustration;
    illustration = new QIcon(path);
    // A device type without an illustration gives a null pixmap: the picture area stays empty.
    picture = illustration->pixmap(illustrationSize, QIcon::Normal, QIcon::Off);
    imageContainer->setPixmap(picture);
}

void CartSearchPage::setDeviceIllustration(const QString& deviceType)
{
    imageContainer->hide();
    // The type becomes part of a resource name: "abc" gives ":/illustrations/abc-cart.svg".
    renderIllustration(QStringLiteral(":/illustrations/") + deviceType + QStringLiteral("-cart.svg"));
    imageContainer->show();
}

void CartSearchPage::retranslate()
{
    description->setText(tr("Make sure your cartridge is properly inserted and its pins are clean.\nDo not remove the "
                            "cartridge while any operation is running."));
    prompt->setText(tr("Please insert a cartridge"));
}

void CartSearchPage::setupObjectNames()
{
    imageContainer->setObjectName(QStringLiteral("imageContainer"));
    description->setObjectName(QStringLiteral("description"));
    prompt->setObjectName(QStringLiteral("prompt"));
}

void CartSearchPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}
