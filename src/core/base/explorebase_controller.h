#pragma once

#include "core/base/base_controller.h"
#include "data/models/explore/explorebase_model.h"

#include <QImage>
#include <QPointF>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

// One point of the shown panel as the view places its keyboard and screen-reader stand-in over
// the canvas: the centre of the drawn circle in panel coordinates (the panel's offset not yet
// added), the radius a tap reaches, and whether it is the point chosen last.
struct ExplorePointFace {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(qreal centreX MEMBER centreX CONSTANT)
    Q_PROPERTY(qreal centreY MEMBER centreY CONSTANT)
    Q_PROPERTY(qreal radius MEMBER radius CONSTANT)
    Q_PROPERTY(qreal hitRadius MEMBER hitRadius CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    QString name;
    qreal centreX = 0;
    qreal centreY = 0;
    qreal radius = 0;
    qreal hitRadius = 0;
    bool isSelected = false;
};
Q_DECLARE_METATYPE(ExplorePointFace)

// The common controller of explore scenes: it loads the scene the route names, shows one panel at
// a time with its picture decoded away from the interface thread, keeps where the learner dragged
// each panel, and turns a tap into the choice of a point, which it speaks.
class ExploreBaseController : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are created by their route's binding")

    Q_PROPERTY(QStringList panelNames READ panelNames NOTIFY updated)
    Q_PROPERTY(bool hasPanels READ hasPanels NOTIFY updated)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY updated)
    // The chosen point's word in capitals; empty while none is chosen.
    Q_PROPERTY(QString upperPointName READ upperPointName NOTIFY updated)
    Q_PROPERTY(QVariantList points READ pointFaces NOTIFY updated)
    // The shown panel's offset; it changes with every step of a drag without an update.
    Q_PROPERTY(QPointF offset READ offset NOTIFY panelMoved)
    // The width of the window, which the first view of a panel centres its picture in.
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    // The size of the area the scene is drawn in, in window pixels.
    Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY fitChanged)
    // How much the view shrinks the shown panel so that its picture is seen whole: below 1 when
    // the picture with its margins (as far from the far edges as from the top and left) is
    // larger than the area, 1 otherwise. Offsets, points and taps stay in the scene's own units.
    Q_PROPERTY(qreal fit READ fit NOTIFY fitChanged)

public:
    explicit ExploreBaseController(QObject *parent = nullptr);

    // A point smaller than this is still hit this far from its centre, a comfortable pointer
    // target.
    static constexpr qreal MinHitRadius = 20;

    void onInit() override;
    // Nothing is spoken after the learner has left.
    void onClose() override;
    // Loads the scene named by contentName; without a repository the screen stays loading.
    QCoro::Task<> loadData();

    [[nodiscard]] const std::optional<ExploreBase> &scene() const { return m_scene; }
    // The scene's panels; empty before it has loaded or when it has none.
    [[nodiscard]] QList<ExplorePanel> Panels() const;
    [[nodiscard]] const ExplorePanel *currentPanel() const;
    [[nodiscard]] QStringList panelNames() const;
    [[nodiscard]] bool hasPanels() const { return currentPanel() != nullptr; }
    [[nodiscard]] QSizeF areaSize() const { return m_areaSize; }
    void setAreaSize(QSizeF size);
    [[nodiscard]] qreal fit() const { return fitOf(currentPanel()); }

    // Shows the panel at `index`: centres its picture in the window the first time, then decodes
    // its picture. Of two switches in quick succession the later one's picture stays.
    QCoro::Task<> SetTabPanel(int index);
    Q_INVOKABLE void showPanel(int index) { SetTabPanel(index); }

    // The point chosen last, on whichever panel; none before the first.
    [[nodiscard]] const std::optional<ExplorePoint> &selectedPoint() const { return m_selectedPoint; }
    [[nodiscard]] bool hasSelection() const { return m_selectedPoint.has_value(); }
    [[nodiscard]] QString upperPointName() const;
    // Whether the point at `index` of the shown panel is the one chosen last.
    [[nodiscard]] bool isSelected(int index) const;

    // The shown panel's picture once decoded; null while it decodes or when it cannot be read.
    [[nodiscard]] QImage panelImage() const;

    // The point of `panel` a tap at `position` (canvas coordinates) hits: the first listed whose
    // drawn circle, or the comfortable target around a small one, holds the tap; -1 for none.
    [[nodiscard]] static int hitTest(const ExplorePanel &panel, QPointF position);
    // A tap on the canvas: the point hit becomes the choice and is spoken; a tap beside every
    // point changes nothing. Returns whether a point was hit.
    Q_INVOKABLE bool selectAt(QPointF position);
    // The point at `index` of the shown panel becomes the choice and is spoken (the keyboard's way).
    Q_INVOKABLE void selectPoint(int index);
    // Moves the shown panel's picture and points; the canvas repaints, nothing else is rebuilt.
    Q_INVOKABLE void dragBy(qreal dx, qreal dy);
    // Moves the shown panel as little as it takes for the point at `index` to be seen whole in a
    // canvas of `width` by `height`.
    Q_INVOKABLE void revealPoint(int index, qreal width, qreal height);

    [[nodiscard]] QPointF offset() const;
    [[nodiscard]] qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    [[nodiscard]] QVariantList pointFaces() const;

    // Speak the chosen point's word in English, or its translation; each finishes when spoken.
    QCoro::Task<> PlayEn();
    QCoro::Task<> PlayNat();
    Q_INVOKABLE void speakWord() { PlayEn(); }
    Q_INVOKABLE void speakTranslation() { PlayNat(); }

signals:
    void panelMoved();
    void windowWidthChanged();
    void fitChanged();

protected:
    // Reads and decodes a panel's picture; tests stand in their own timing.
    virtual QCoro::Task<ImageResult> loadPicture(QUrl source);

private:
    [[nodiscard]] ExplorePanel *panelAt(int index);
    [[nodiscard]] qreal effectiveWindowWidth() const;
    [[nodiscard]] qreal fitOf(const ExplorePanel *panel) const;
    // Centres the shown panel's picture in the window as the view draws it, unless the learner
    // has moved that panel.
    void centreUnmoved();

    std::optional<ExploreBase> m_scene;
    std::optional<ExplorePoint> m_selectedPoint;
    // Where the chosen point sits, so that only it is drawn opaque.
    int m_selectedPanel = -1;
    int m_selectedIndex = -1;
    QImage m_panelImage;
    // The panel the decoded picture belongs to.
    int m_pictureIndex = -1;
    // Counts panel switches; a decoding that ends after a later switch began is dropped.
    int m_switches = 0;
    qreal m_windowWidth = 0;
    QSizeF m_areaSize;
    // The panels the learner has dragged or the keyboard has panned; the others stay centred
    // while the window changes.
    QSet<int> m_movedPanels;
    // The points as the view last read them, and the panel and choice they were built for.
    using FacesKey = std::pair<const ExplorePanel *, int>;
    mutable QVariantList m_faces;
    mutable std::optional<FacesKey> m_facesKey;
};
