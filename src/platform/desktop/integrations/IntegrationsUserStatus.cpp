/*
 * Shows a linked user as a round picture, a name with an optional line under it, and a clickable
 * icon. setUserInfo decodes the picture bytes, cuts the result to a circle and sets both texts,
 * while setDescription can later change the second line alone. The picture label's fixed size and
 * the circle's diameter both come from AvatarSide, so the picture fills its label. A click on the
 * icon is only passed on as a signal; the logout itself is left to whoever is connected.
 */
#include "platform/desktop/integrations/IntegrationsUserStatus.h"

#include "achievements/RANetworkHandler.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Empty, oversized or undecodable input gives a null pixmap. The size is checked before the
// decoder sees the bytes, and exactly MaxImageBytes is still accepted.
QPixmap decodePicture(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > RANetworkHandler::MaxImageBytes)
        return QPixmap();
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer itself for reading and, as no format is named, detects it from
    // the content.
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

IntegrationsUserStatus::IntegrationsUserStatus(QWidget* parent)
    : QWidget(parent), mainLayout(new QHBoxLayout()), infoLayout(new QVBoxLayout()), userIcon(new QLabel(this)),
      userInfoWidget(new QWidget(this)), username(new QLabel(userInfoWidget)),
      userDescription(new QLabel(userInfoWidget)), logoutIcon(new ClickableLabel(this))
{
    setupLayout();
    connect(logoutIcon, &ClickableLabel::onClicked, this, &IntegrationsUserStatus::onLogoutClicked);
}

void IntegrationsUserStatus::setupLayout()
{
    setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, userIcon, QStringLiteral("userIcon"));
    uiutil::setObjectAndAccessibleName(this, userInfoWidget, QStringLiteral("userInfoWidget"));
    uiutil::setObjectAndAccessibleName(this, username, QStringLiteral("username"));
    uiutil::setObjectAndAccessibleName(this, userDescription, QStringLiteral("userDescription"));
    uiutil::setObjectAndAccessibleName(this, logoutIcon, QStringLiteral("logoutIcon"));

    userIcon->setFixedSize(AvatarSide, AvatarSide);
    username->setTextFormat(Qt::PlainText);
    userDescription->setTextFormat(Qt::PlainText);
    username->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    userDescription->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    logoutIcon->setPixmap(QIcon(QStringLiteral(":/icons/log-out.svg")).pixmap(15, 15));
    logoutIcon->setFixedSize(15, 15);
    logoutIcon->setCursor(Qt::PointingHandCursor);

    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(0);
    infoLayout->addWidget(username);
    infoLayout->addWidget(userDescription);
    userInfoWidget->setLayout(infoLayout);

    mainLayout->setContentsMargins(10, 5, 10, 5);
    mainLayout->setSpacing(10);
    mainLayout->addWidget(userIcon);
    mainLayout->addWidget(userInfoWidget);
    mainLayout->addStretch();
    mainLayout->addWidget(logoutIcon);
    setLayout(mainLayout);
}

void IntegrationsUserStatus::setUserInfo(const QByteArray& iconData, const QString& displayName,
                                         const QString& description)
{
    // A picture that does not decode arrives here as a null pixmap. Setting that clears the label,
    // so the previous user's picture does not stay beside a new name.
    userIcon->setPixmap(makeCircularPixmap(decodePicture(iconData)));
    username->setText(displayName);
    setDescription(description);
}

void IntegrationsUserStatus::setDescription(const QString& description)
{
    userDescription->setText(description);
    // A hidden label takes no room in the layout, so the name alone is centred vertically. With a
    // second line the two are aligned to the left instead.
    if (description.isEmpty()) {
        userDescription->hide();
        infoLayout->setAlignment(Qt::AlignVCenter);
    } else {
        userDescription->show();
        infoLayout->setAlignment(Qt::AlignLeft);
    }
}

QPixmap IntegrationsUserStatus::makeCircularPixmap(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return pixmap;
    const int side = AvatarSide;
    // Expanding makes the shorter side fit exactly and lets the longer one overhang: a 120 by 90
    // picture becomes 80 by 60. The drawing offset is then -(80 - 60) / 2 = -10, which cuts 10
    // pixels from the left and 10 from the right.
    const QPixmap scaled = pixmap.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap circular(side, side);
    // A new pixmap has undefined content, and the corners outside the circle are not painted
    // later, so they must be made transparent first.
    circular.fill(Qt::transparent);
    QPainter painter(&circular);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath path;
    path.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(path, Qt::ReplaceClip);
    painter.drawPixmap(-(scaled.width() - side) / 2, -(scaled.height() - side) / 2, scaled);
    return circular;
}
