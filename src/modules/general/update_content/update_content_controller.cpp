#include "modules/general/update_content/update_content_controller.h"

#include "core/ext/logging.h"

#include "core/navigation/navigator.h"
#include "core/platform/app_dirs.h"
#include "core/registry/service_registry.h"
#include "core/services/config_service.h"
#include "data/models/maininfo_model.h"
#include "data/providers/archive_extractor.h"
#include "data/providers/wordlane_levels_repo.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

namespace {
std::function<QString()> &temporaryDirResolver() {
    static std::function<QString()> resolver;
    return resolver;
}
} // namespace

UpdateContentController::UpdateContentController(QObject *parent) : ScreenController(parent) {}

void UpdateContentController::setTemporaryDirResolver(std::function<QString()> resolver) {
    temporaryDirResolver() = std::move(resolver);
}

void UpdateContentController::onReady() {
    downloadData();
}

void UpdateContentController::setStatus(const QString &status) {
    m_status = status;
    update();
}

QCoro::Task<> UpdateContentController::downloadData() {
    // The retry button only shows after a failure, but a second call must never run beside the first.
    if (m_running)
        co_return;
    QPointer<UpdateContentController> self(this);
    m_running = true;
    m_failure.clear();
    update();
    auto attempting = attempt();
    const QString failure = co_await std::move(attempting);
    if (!self)
        co_return;
    m_running = false;
    if (!failure.isEmpty()) {
        qCDebug(lcContent).noquote() << "UpdateContent:" << failure;
        m_failure = failure;
        update();
        co_return;
    }
    // Leave only our own screen, never one that was opened over it meanwhile.
    if (!isClosed() && Navigator::instance()->currentController() == this)
        Navigator::instance()->back();
}

QCoro::Task<QString> UpdateContentController::attempt() {
    QPointer<UpdateContentController> self(this);
    QPointer<WordlaneLevelsRepo> repo = ServiceRegistry::global().findIfRegistered<WordlaneLevelsRepo>();
    if (!repo)
        co_return QStringLiteral("there is no content repository");
    auto reading = repo->getAppInfo();
    const std::optional<Maininfo> info = co_await std::move(reading);
    if (!self || !repo)
        co_return QStringLiteral("the update was closed");

    // The repository's local content directory, resolved by getAppInfo.
    const QString supportDir = repo->filesDir().value_or(applicationSupportDir());
    // Without an index (no network) nothing has started: the status stays as it was.
    if (!info)
        co_return QStringLiteral("the content index cannot be read");

    setStatus(StatusDownload);

    if (!info->DownloadLinks || info->DownloadLinks->isEmpty())
        co_return QStringLiteral("the content index names no archive");
    // The archive goes to a private folder of ours (owner-only, a name nobody can guess), never to
    // a shared, predictable path another user could prepare; it goes with the attempt.
    const QString workBase = temporaryDirResolver() ? temporaryDirResolver()() : supportDir;
    QDir().mkpath(workBase);
    QTemporaryDir work(QDir(workBase).filePath(QLatin1String(ArchiveExtractor::WorkPrefix) + QStringLiteral("XXXXXX")));
    if (!work.isValid())
        co_return QStringLiteral("cannot create a private folder for the download in ") + workBase;
    const QString zipPath = work.filePath(ArchiveName);
    const QString address = info->DownloadLinks->constFirst();
    std::function<void(qint64, qint64)> onProgress = [self](qint64 received, qint64 total) {
        if (self)
            self->showDownloadProgress(received, total);
    };
    // A failed download leaves an earlier archive as it was and ends the attempt here, saying why.
    auto downloading = repo->download_file(address, zipPath, onProgress);
    const QString downloadFailure = co_await std::move(downloading);
    if (!self)
        co_return QStringLiteral("the update was closed");
    if (!downloadFailure.isEmpty())
        co_return QStringLiteral("the download failed: ") + downloadFailure;

    setStatus(StatusUnzip);
    // The archive is read and checked in full before the first file is written, so a damaged
    // archive leaves the old content as it was.
    auto extracting = ArchiveExtractor::extractAsync(zipPath, supportDir,
                                                     ArchiveExtractor::Limits::forDownloadSize(info->DownloadSizeMB));
    const ArchiveExtractor::Result result = co_await std::move(extracting);
    if (!self)
        co_return QStringLiteral("the update was closed");
    if (!result.ok)
        co_return QStringLiteral("the archive cannot be unpacked: ") + result.error;
    if (!result.skipped.isEmpty())
        qCDebug(lcContent).noquote() << "UpdateContent: skipped archive entries:"
                           << result.skipped.join(QString::fromLatin1(", "));

    setStatus(StatusCleaning);
    ConfigService::I()->setVersion(info->Version);
    co_return QString();
}

void UpdateContentController::showDownloadProgress(qint64 received, qint64 total) {
    if (total == -1)
        return;
    m_progress = total > 0 ? static_cast<double>(received) / static_cast<double>(total) * 100.0 : 0.0;
    m_totalBytes = total;
    update();
}

QString UpdateContentController::megabytesText() const {
    return QString::number(static_cast<double>(m_totalBytes) / 1024.0 / 1024.0, 'f', 2) +
           QStringLiteral(" MB");
}

QColor UpdateContentController::progressColor() const {
    return isError() ? QColor(Qt::red) : QColor(Qt::black);
}

QString UpdateContentController::percentText(double value) {
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}
