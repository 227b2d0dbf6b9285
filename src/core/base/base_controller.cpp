#include "base_controller.h"

#include "navigator.h"
#include "service_registry.h"
#include "tts_service.h"
#include "wordlane_levels_repo.h"

#include <cmath>

BaseController::BaseController(QObject *parent) : ScreenController(parent) {}

double BaseController::rating() const {
    if (m_starStep <= 0)
        return 0.0;
    return static_cast<double>(m_rightCount) / m_starStep;
}

QCoro::Task<> BaseController::onFinishLoad() { co_return; }

int BaseController::starStepFor(std::optional<double> minQuiz) {
    return static_cast<int>(std::lround(minQuiz.value_or(10.0) / 5.0));
}

void BaseController::initContent() {
    auto &registry = ServiceRegistry::global();
    m_repo = registry.isRegistered<WordlaneLevelsRepo>() ? registry.find<WordlaneLevelsRepo>() : nullptr;
    m_tts = registry.isRegistered<TtsService>() ? registry.find<TtsService>() : nullptr;
    const QVariant &arg = argument();
    if (!arg.isValid() || arg.isNull())
        m_contentName = DefaultContentName;
    else if (arg.typeId() == QMetaType::QString)
        m_contentName = arg.toString();
    else
        qDebug() << "BaseController: the route argument is not a content name:" << arg;
}

void BaseController::failLoading() {
    auto *nav = Navigator::instance();
    nav->back();
    nav->showSnackbar(QStringLiteral("Error"), QStringLiteral("Can not load required resource"));
}
