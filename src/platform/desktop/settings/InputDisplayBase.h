#pragma once

#include "platform/desktop/settings/InputDisplayElement.h"

#include <QList>
#include <QString>
#include <QWidget>

class QGraphicsScene;
class QGraphicsSvgItem;
class QGraphicsView;
class QSvgRenderer;

// An input device's illustration whose control elements light up live: the base element is always drawn, and a
// control's element item is in the scene only while its control is pressed ("selected") or being rebound
// ("highlighted"). Element items share the display's renderer.
class InputDisplayBase : public QWidget
{
    Q_OBJECT

public:
    InputDisplayBase(const QString& resourcePath, QWidget* parent = nullptr);
    ~InputDisplayBase() override;

public slots:
    virtual void cleanup();
    void focusButton(uint buttonId);
    void defocusButton(uint buttonId);
    void highlightButton(uint buttonId);
    void dehighlightButton(uint buttonId);

protected:
    virtual void initialize() = 0;
    virtual void setupElements() = 0;
    void load();

    QList<InputDisplayElement> m_selectedElements;
    QList<InputDisplayElement> m_highlightedElements;

private:
    void addElements(const QList<InputDisplayElement>& elements, uint buttonId);
    void removeElements(const QList<InputDisplayElement>& elements, uint buttonId);

    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;
    QSvgRenderer* m_renderer = nullptr;
    QGraphicsSvgItem* m_baseItem = nullptr;
    QString m_baseElementId;
    bool m_loaded = false;
};
