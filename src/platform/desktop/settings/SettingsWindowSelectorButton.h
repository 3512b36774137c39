#pragma once

#include <QPushButton>

class QStyleOptionButton;
class QStylePainter;

// A button of the settings window's selector column: its icon, then its text 15 px further, and while checked a
// small bar at the right edge. It selects the screen at index() in the window's screen stack.
class SettingsWindowSelectorButton : public QPushButton
{
    Q_OBJECT

public:
    SettingsWindowSelectorButton(const QString& name, const QString& text, QWidget* parent = nullptr);

    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    QString name() const { return m_name; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasIconAndText() const;
    void drawIconAndText(QStylePainter& painter, const QStyleOptionButton& option, const QIcon& icon,
                         const QString& text);
    void drawCheckedIndicator(QStylePainter& painter, const QRect& contents);

    int m_index = 0;
    QString m_name;
};
