/*
 * Paints the current panel of the controller and turns mouse input into calls on it. A drag is
 * passed on as small steps to dragBy() and a tap goes to selectAt(); the controller's signals then
 * bring the repaint. The panel is read afresh at each paint, and only the scaled picture is kept
 * between paints.
 */
#include "modules/activities/explore_card/explore_canvas.h"

#include "core/base/explorebase_controller.h"
#include "utils/color_ext.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QStyleHints>

ExploreCanvas::ExploreCanvas(QQuickItem *parent) : QQuickPaintedItem(parent) {
    // A QQuickItem accepts no mouse buttons by default; without this no press would arrive.
    setAcceptedMouseButtons(Qt::LeftButton);
    setClip(true);
}

void ExploreCanvas::setController(ExploreBaseController *controller) {
    if (m_controller == controller)
        return;
    // Otherwise the former controller would go on repainting a canvas that no longer shows its
    // scene.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller) {
        connect(m_controller, &ScreenController::updated, this, [this] { update(); });
        connect(m_controller, &ExploreBaseController::panelMoved, this, [this] { update(); });
    }
    emit controllerChanged();
    update();
}

const QImage &ExploreCanvas::scaledPicture(const QImage &picture, QSize size, qreal pixelRatio) {
    const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
    // The size is compared in device pixels: 300 x 200 at a ratio of 1.5 is kept as 450 x 300, and
    // the ratio set on the image makes it draw as 300 x 200 again. A changed picture has another
    // cache key and is scaled anew.
    if (m_scaledFrom != picture.cacheKey() || m_scaled.size() != pixels) {
        m_scaled = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_scaled.setDevicePixelRatio(pixelRatio);
        m_scaledFrom = picture.cacheKey();
    }
    return m_scaled;
}

void ExploreCanvas::paint(QPainter *painter) {
    const ExploreBaseController *c = m_controller.data();
    const ExplorePanel *panel = c ? c->currentPanel() : nullptr;
    if (!panel)
        return;
    const QRectF area(0, 0, width(), height());
    painter->setClipRect(area);
    painter->fillRect(area, QColor::fromRgba(HexColor::fromHexOr(panel->bgcolor, 0x00000000)));
    const QPointF offset = panel->offset;
    const QImage picture = c->panelImage();
    if (!picture.isNull() && panel->imageW > 0 && panel->imageH > 0) {
        const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : painter->device()->devicePixelRatioF();
        const QImage &scaled = scaledPicture(picture, QSize(panel->imageW, panel->imageH), ratio);
        painter->drawImage(QPointF(panel->imageX + offset.x(), panel->imageY + offset.y()), scaled);
    }
    if (!panel->points)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    QColor faint = QColor::fromRgba(PointColour);
    faint.setAlphaF(0.5);
    const QColor full = QColor::fromRgba(PointColour);
    for (int i = 0; i < panel->points->size(); ++i) {
        const ExplorePoint &point = panel->points->at(i);
        const qreal radius = point.pointW / 2.0;
        // pointX and pointY are the top left corner: a point at 100, 50 of width 20 and height 30
        // has its centre at 110, 65 before the offset. The radius follows the width alone.
        const QPointF centre(point.pointX + offset.x() + radius, point.pointY + offset.y() + point.pointH / 2.0);
        painter->setBrush(c->isSelected(i) ? full : faint);
        painter->drawEllipse(centre, radius, radius);
    }
}

void ExploreCanvas::mousePressEvent(QMouseEvent *event) {
    m_pressed = true;
    m_dragging = false;
    m_pressAt = m_lastAt = event->position();
    event->accept();
}

void ExploreCanvas::mouseMoveEvent(QMouseEvent *event) {
    if (!m_pressed)
        return;
    const QPointF at = event->position();
    if (!m_dragging) {
        // With a drag distance of 10, a move by 6 and 3 is still a tap and one by 6 and 4 starts
        // the drag. m_lastAt stays at the press until then, so the first step covers the whole way
        // and the panel does not lag behind.
        if ((at - m_pressAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return;
        m_dragging = true;
        // Keeps an enclosing Flickable from taking over the drag.
        setKeepMouseGrab(true);
    }
    if (m_controller)
        m_controller->dragBy(at.x() - m_lastAt.x(), at.y() - m_lastAt.y());
    m_lastAt = at;
    event->accept();
}

void ExploreCanvas::mouseReleaseEvent(QMouseEvent *event) {
    // Read before the flags are cleared below.
    const bool tap = m_pressed && !m_dragging;
    m_pressed = false;
    m_dragging = false;
    setKeepMouseGrab(false);
    if (tap && m_controller)
        m_controller->selectAt(event->position());
    event->accept();
}

// No release follows a lost grab, so the press is forgotten here and chooses no point.
void ExploreCanvas::mouseUngrabEvent() {
    m_pressed = false;
    m_dragging = false;
}
