/*
 * Presents a scene one panel at a time and lets the learner drag it and choose points on it.
 * loadData stores the scene and waits for SetTabPanel, which makes a panel current, centres it and
 * has its picture decoded. Taps pass through hitTest to selectPoint, which records the word,
 * speaks it and refreshes the view. Each panel's offset lives in m_scene itself, so a dragged
 * position survives a switch to another panel and back. Offsets and hits are reckoned in scene
 * units; fitOf gives the scale that relates them to window pixels.
 */
#include "core/base/explorebase_controller.h"

#include "core/services/loc_service.h"
#include "data/models/shown_name.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace {
// The point's position is its top left corner. A point at (100, 50), 40 wide and 60 high, under an
// offset of (10, 0) has its centre at (130, 80).
QPointF circleCentre(const ExplorePoint &point, QPointF offset) {
    return {point.pointX + offset.x() + point.pointW / 2.0, point.pointY + offset.y() + point.pointH / 2.0};
}

// Only the width sets the radius; the height merely moves the centre. A width of 60 gives 30, a
// width of 24 is raised from 12 to 20.
qreal hitRadius(const ExplorePoint &point) {
    return std::max(point.pointW / 2.0, ExploreBaseController::MinHitRadius);
}
} // namespace

ExploreBaseController::ExploreBaseController(QObject *parent) : BaseController(parent) {}

void ExploreBaseController::onInit() {
    BaseController::onInit();
    initContent();
    loadData();
}

void ExploreBaseController::onClose() {
    if (m_tts)
        m_tts->stop();
}

QCoro::Task<> ExploreBaseController::loadData() {
    QPointer<ExploreBaseController> self(this);
    auto reading = loadDocument<ExploreBase>(m_contentName, &WordlaneLevelsRepo::getExplore);
    std::optional<ExploreBase> scene = co_await std::move(reading);
    if (!self || !scene)
        co_return;
    m_scene = std::move(scene);
    m_title = shownName(m_scene->name, m_scene->name_ru, LocService::isRussian());
    // The loading indicator stays until the first panel's picture is there. A scene without
    // panels has nothing to wait for and shows its title over an empty page.
    auto showing = SetTabPanel(0);
    co_await std::move(showing);
    // A switch made while the first picture decodes ends the wait early without closing the
    // screen, and loading still has to finish here.
    if (!self || isClosed())
        co_return;
    m_isLoading = false;
    update();
}

QList<ExplorePanel> ExploreBaseController::Panels() const {
    return m_scene && m_scene->items ? *m_scene->items : QList<ExplorePanel>();
}

ExplorePanel *ExploreBaseController::panelAt(int index) {
    if (!m_scene || !m_scene->items || index < 0 || index >= m_scene->items->size())
        return nullptr;
    // Write access is needed because the offset is changed in place. A QList that shares its data
    // copies it at this point, so a panel pointer taken earlier may no longer lead into m_scene.
    return &(*m_scene->items)[index];
}

const ExplorePanel *ExploreBaseController::currentPanel() const {
    if (!m_scene || !m_scene->items || m_currentIndex < 0 || m_currentIndex >= m_scene->items->size())
        return nullptr;
    return &m_scene->items->at(m_currentIndex);
}

QStringList ExploreBaseController::panelNames() const {
    QStringList names;
    if (m_scene && m_scene->items) {
        for (const ExplorePanel &panel : *m_scene->items)
            names << shownName(panel.name, panel.name_ru, LocService::isRussian());
    }
    return names;
}

// The margins are counted twice. A picture 560 by 380 at (20, 10) needs 600 by 400, so an area of
// 300 by 300 gives min(1, 0.5, 0.75) = 0.5. Sizes not yet known give 1, and the result stays above
// zero, which centreUnmoved relies on when it divides by it.
qreal ExploreBaseController::fitOf(const ExplorePanel *panel) const {
    if (!panel || m_areaSize.width() <= 0 || m_areaSize.height() <= 0)
        return 1;
    const qreal width = 2.0 * panel->imageX + panel->imageW;
    const qreal height = 2.0 * panel->imageY + panel->imageH;
    if (width <= 0 || height <= 0)
        return 1;
    return std::min({qreal(1), m_areaSize.width() / width, m_areaSize.height() / height});
}

void ExploreBaseController::setAreaSize(QSizeF size) {
    if (size == m_areaSize)
        return;
    m_areaSize = size;
    // The fit is computed from m_areaSize at each read, so the new size must be stored before this
    // signal and before the centring that uses it.
    emit fitChanged();
    centreUnmoved();
}

// The window's width is divided by the fit to bring it into scene units. With a window 400 wide, a
// fit of 0.5 and a picture 560 wide at x = 20, the offset is 400 / 0.5 / 2 - 300 = 100; drawn at
// half size, the picture's centre then lies at (300 + 100) * 0.5 = 200, the middle of the window.
void ExploreBaseController::centreUnmoved() {
    ExplorePanel *panel = panelAt(m_currentIndex);
    if (!panel || m_movedPanels.contains(m_currentIndex))
        return;
    // A scene shrunk to fit is centred as the view draws it, in the scene's own units.
    const QPointF centred(effectiveWindowWidth() / fitOf(panel) / 2 - (panel->imageX + panel->imageW / 2.0), 0);
    if (centred == panel->offset)
        return;
    panel->offset = centred;
    emit panelMoved();
}

// Until the view has reported a width, the first visible top-level window stands in, or 0 without
// one; setWindowWidth centres again once the real width arrives.
qreal ExploreBaseController::effectiveWindowWidth() const {
    if (m_windowWidth > 0)
        return m_windowWidth;
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    const auto shown = std::find_if(windows.cbegin(), windows.cend(), [](QWindow *w) { return w->isVisible(); });
    return shown != windows.cend() ? (*shown)->width() : 0;
}

void ExploreBaseController::setWindowWidth(qreal width) {
    if (qFuzzyCompare(m_windowWidth, width))
        return;
    m_windowWidth = width;
    emit windowWidthChanged();
    centreUnmoved();
}

QCoro::Task<> ExploreBaseController::SetTabPanel(int index) {
    QPointer<ExploreBaseController> self(this);
    ExplorePanel *panel = panelAt(index);
    // An index outside the scene keeps the current panel and leaves m_switches alone, so a
    // decoding under way is still accepted.
    if (!panel)
        co_return;
    m_currentIndex = index;
    // The count is compared rather than the index: after going from panel 0 to 1 and back to 0,
    // the first and third switches share an index, yet only the third may store its picture.
    const int thisSwitch = ++m_switches;
    // A panel the learner has not moved has its picture centred in the window; its height
    // stays the document's.
    emit fitChanged();
    centreUnmoved();
    emit panelMoved();
    const QUrl source = m_repo ? m_repo->getImageProvider(panel->image) : QUrl();
    ImageResult picture;
    // A panel without a picture (or whose path is refused) shows its points on nothing: the
    // "no picture" mark stands in for a word's picture, not for a scene.
    if (!source.isEmpty() && source != WordlaneLevelsRepo::noImageSource()) {
        auto loading = loadPicture(source);
        picture = co_await std::move(loading);
        if (!self || isClosed() || thisSwitch != m_switches)
            co_return;
    }
    // A picture that cannot be read leaves the panel without one; its points still show.
    m_panelImage = picture.ok() ? picture.image : QImage();
    // This index must change together with m_panelImage, because panelImage uses it to tell whose
    // picture is held.
    m_pictureIndex = index;
    update();
}

QCoro::Task<ImageResult> ExploreBaseController::loadPicture(QUrl source) {
    QPointer<WordlaneLevelsRepo> repo = m_repo;
    // The failure is returned as a result, not thrown, and SetTabPanel treats it like a picture
    // that cannot be read.
    if (!repo)
        co_return ImageResult{QImage(), QStringLiteral("no content repository")};
    auto converting = repo->convertImageProviderToUint8List(source);
    ImageResult result = co_await std::move(converting);
    co_return result;
}

QString ExploreBaseController::upperPointName() const {
    return m_selectedPoint ? m_selectedPoint->name.toUpper() : QString();
}

// The panel is compared as well, since the same point index occurs on several panels.
bool ExploreBaseController::isSelected(int index) const {
    return m_selectedPoint && m_selectedPanel == m_currentIndex && m_selectedIndex == index;
}

// During a switch the held picture still belongs to the previous panel, so nothing is returned
// until the new one is stored.
QImage ExploreBaseController::panelImage() const {
    return m_pictureIndex == m_currentIndex ? m_panelImage : QImage();
}

int ExploreBaseController::hitTest(const ExplorePanel &panel, QPointF position) {
    if (!panel.points)
        return -1;
    for (int i = 0; i < panel.points->size(); ++i) {
        const ExplorePoint &point = panel.points->at(i);
        const QPointF away = position - circleCentre(point, panel.offset);
        const qreal reach = hitRadius(point);
        // Squared lengths spare the square root, and the rim counts as a hit: with a reach of 20,
        // a tap 12 across and 16 down from the centre gives 144 + 256 = 400 and just hits.
        if (QPointF::dotProduct(away, away) <= reach * reach)
            return i;
    }
    return -1;
}

bool ExploreBaseController::selectAt(QPointF position) {
    const ExplorePanel *panel = currentPanel();
    const int hit = panel ? hitTest(*panel, position) : -1;
    if (hit < 0)
        return false;
    selectPoint(hit);
    return true;
}

void ExploreBaseController::selectPoint(int index) {
    const ExplorePanel *panel = currentPanel();
    if (!panel || !panel->points || index < 0 || index >= panel->points->size())
        return;
    // The point is copied, so the choice can still be shown and spoken after a switch to another
    // panel.
    m_selectedPoint = panel->points->at(index);
    m_selectedPanel = m_currentIndex;
    m_selectedIndex = index;
    recordSeen(m_selectedPoint->name, Memory::Exercise::Explore);
    // The speech is not awaited, so the update below shows the choice without waiting for the word
    // to end.
    PlayEn();
    update();
}

void ExploreBaseController::dragBy(qreal dx, qreal dy) {
    ExplorePanel *panel = panelAt(m_currentIndex);
    if (!panel)
        return;
    panel->offset += QPointF(dx, dy);
    // From here on centreUnmoved leaves this panel alone, whatever the window's size does.
    m_movedPanels.insert(m_currentIndex);
    emit panelMoved();
}

void ExploreBaseController::revealPoint(int index, qreal width, qreal height) {
    const ExplorePanel *panel = currentPanel();
    if (!panel || !panel->points || index < 0 || index >= panel->points->size())
        return;
    const ExplorePoint &point = panel->points->at(index);
    const QPointF centre = circleCentre(point, panel->offset);
    const qreal reach = hitRadius(point);
    // Gives the shift along one axis. With a reach of 20 and an extent of 300, a centre at 5 moves
    // by 15 and one at 290 by -10. If the extent is too small for the circle, the near edge wins:
    // at 25 in an extent of 30 the shift is max(-15, -5) = -5, which puts the near edge at 0.
    const auto into = [reach](qreal at, qreal extent) -> qreal {
        if (at - reach < 0)
            return reach - at;
        if (at + reach > extent)
            return std::max(extent - (at + reach), reach - at);
        return 0;
    };
    const qreal dx = into(centre.x(), width);
    const qreal dy = into(centre.y(), height);
    // A point already in full view causes no drag, since even a zero drag would mark the panel as
    // moved and end its centring.
    if (dx != 0 || dy != 0)
        dragBy(dx, dy);
}

QPointF ExploreBaseController::offset() const {
    const ExplorePanel *panel = currentPanel();
    return panel ? panel->offset : QPointF();
}

QVariantList ExploreBaseController::pointFaces() const {
    // The view reads the whole list once for each of its points; it is built once per change of
    // panel or choice.
    const ExplorePanel *panel = currentPanel();
    // A choice made on another panel counts as none, so it cannot mark the point with the same
    // index here.
    const int chosen = m_selectedPoint && m_selectedPanel == m_currentIndex ? m_selectedIndex : -1;
    const FacesKey key{panel, chosen};
    // The key is empty before the first read, so even a scene without panels goes through the
    // building once.
    if (m_facesKey == key)
        return m_faces;
    m_facesKey = key;
    QVariantList &faces = m_faces;
    faces.clear();
    if (!panel || !panel->points)
        return faces;
    for (int i = 0; i < panel->points->size(); ++i) {
        const ExplorePoint &point = panel->points->at(i);
        ExplorePointFace face;
        face.name = point.name;
        // The centre is taken without the panel's offset, so a drag does not make the cached list
        // out of date.
        const QPointF centre = circleCentre(point, QPointF());
        face.centreX = centre.x();
        face.centreY = centre.y();
        face.radius = point.pointW / 2.0;
        face.hitRadius = hitRadius(point);
        face.isSelected = isSelected(i);
        faces << QVariant::fromValue(face);
    }
    return faces;
}

// The word comes from the stored choice, which may belong to a panel that is no longer shown.
QCoro::Task<> ExploreBaseController::PlayEn() {
    if (!m_tts || !m_selectedPoint)
        co_return;
    auto speaking = m_tts->playEn(m_selectedPoint->name);
    co_await std::move(speaking);
}

QCoro::Task<> ExploreBaseController::PlayNat() {
    if (!m_tts || !m_selectedPoint)
        co_return;
    auto speaking = m_tts->playTranslate(m_selectedPoint->translates);
    co_await std::move(speaking);
}
