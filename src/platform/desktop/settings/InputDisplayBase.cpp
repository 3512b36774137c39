/*
 * Draws an SVG picture of an input device and shows or hides the parts of it that belong to single
 * controls. A subclass fills the two element lists and then calls load, which makes one item per
 * entry. From then on the focus and highlight slots only move those items into and out of the
 * scene, matched by control id. The add and remove helpers look at an item's current scene first,
 * so a repeated call changes nothing.
 */
#include "platform/desktop/settings/InputDisplayBase.h"

#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QSvgRenderer>

InputDisplayBase::InputDisplayBase(const QString& resourcePath, QWidget* parent)
    : QWidget(parent), m_scene(new QGraphicsScene(this)), m_view(new QGraphicsView(this)),
      m_renderer(new QSvgRenderer(resourcePath, this)), m_baseItem(new QGraphicsSvgItem()),
      m_baseElementId(QStringLiteral("console_color"))
{
    m_view->setScene(m_scene);
}

// The element items have no parent and are outside the scene after cleanup; the base item is still in the scene,
// which deletes it with itself, and its pending deferred deletion goes with it.
InputDisplayBase::~InputDisplayBase()
{
    InputDisplayBase::cleanup();
    for (const QList<InputDisplayElement>* elements : {&m_selectedElements, &m_highlightedElements}) {
        for (const InputDisplayElement& element : *elements) {
            if (element.item)
                element.item->deleteLater();
        }
    }
    m_baseItem->deleteLater();
    m_loaded = false;
}

void InputDisplayBase::load()
{
    // A second run would overwrite the item pointers and lose the first set. Entries appended to
    // the lists after this point get no item.
    if (m_loaded)
        return;
    m_baseItem->setSharedRenderer(m_renderer);
    m_baseItem->setElementId(m_baseElementId);
    m_scene->addItem(m_baseItem);
    for (QList<InputDisplayElement>* elements : {&m_selectedElements, &m_highlightedElements}) {
        for (InputDisplayElement& element : *elements) {
            element.item = new QGraphicsSvgItem();
            element.item->setSharedRenderer(m_renderer);
            element.item->setElementId(element.elementId);
        }
    }
    m_loaded = true;
}

void InputDisplayBase::cleanup()
{
    // Hides the control elements but leaves the base picture. The items stay allocated, so a later
    // press can show them again.
    for (const QList<InputDisplayElement>* elements : {&m_selectedElements, &m_highlightedElements}) {
        for (const InputDisplayElement& element : *elements) {
            if (element.item && element.item->scene() == m_scene)
                m_scene->removeItem(element.item);
        }
    }
}

void InputDisplayBase::focusButton(uint buttonId)
{
    addElements(m_selectedElements, buttonId);
}

void InputDisplayBase::defocusButton(uint buttonId)
{
    removeElements(m_selectedElements, buttonId);
}

void InputDisplayBase::highlightButton(uint buttonId)
{
    addElements(m_highlightedElements, buttonId);
    focusButton(buttonId);
}

void InputDisplayBase::dehighlightButton(uint buttonId)
{
    // Undoes both halves of highlightButton, so the selected element goes too, even if a press had
    // shown it.
    removeElements(m_highlightedElements, buttonId);
    defocusButton(buttonId);
}

void InputDisplayBase::addElements(const QList<InputDisplayElement>& elements, uint buttonId)
{
    for (const InputDisplayElement& element : elements) {
        // The loop runs on after a match because elements may share an id, as the gamepad's x and
        // cup do with 9. The null check covers calls made before load.
        if (element.controlId == buttonId && element.item && element.item->scene() != m_scene)
            m_scene->addItem(element.item);
    }
}

void InputDisplayBase::removeElements(const QList<InputDisplayElement>& elements, uint buttonId)
{
    for (const InputDisplayElement& element : elements) {
        // Removing an item hands its ownership back to the display instead of deleting it.
        if (element.controlId == buttonId && element.item && element.item->scene() == m_scene)
            m_scene->removeItem(element.item);
    }
}
