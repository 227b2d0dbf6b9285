#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

class ExploreBaseController;

// The drawing area of an explore scene: the shown panel's colour over the whole area, its picture
// stretched into its rectangle and its points as violet discs (the chosen one opaque), all moved
// by the panel's offset and clipped to the area. A drag moves the panel and repaints this item
// only; a press that does not move beyond the platform's drag distance is a tap, which chooses
// the point under it.
class ExploreCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ExploreBaseController *controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit ExploreCanvas(QQuickItem *parent = nullptr);

    // The violet of the points, at half opacity unless chosen.
    static constexpr QRgb PointColour = 0xFF8C21AA;

    [[nodiscard]] ExploreBaseController *controller() const { return m_controller.data(); }
    void setController(ExploreBaseController *controller);

    void paint(QPainter *painter) override;

signals:
    void controllerChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    // The panel's picture scaled once to its rectangle, so that a drag only copies it.
    const QImage &scaledPicture(const QImage &picture, QSize size, qreal pixelRatio);

    QPointer<ExploreBaseController> m_controller;
    QPointF m_pressAt;
    QPointF m_lastAt;
    bool m_pressed = false;
    bool m_dragging = false;
    QImage m_scaled;
    qint64 m_scaledFrom = 0;
};
