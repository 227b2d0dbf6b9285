#pragma once

#include "build_config.h"
#include "data/models/dictbase_model.h"
#include "data/models/explore/explorebase_model.h"
#include "data/models/inlinebase_model.h"
#include "data/models/maininfo_model.h"
#include "data/models/module_model.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// A decoded picture, or the reason it could not be had.
struct ImageResult {
    QImage image;
    QString error;
    [[nodiscard]] bool ok() const { return error.isEmpty() && !image.isNull(); }
};

// The single gateway to lesson content. Documents and pictures are read from the local content
// directory first and from the content server otherwise; the index always comes from the server.
// Every reader yields a record or none, and writes one debug line when it fails.
class WordlaneLevelsRepo : public QObject {
    Q_OBJECT
public:
    explicit WordlaneLevelsRepo(QString baseUrl, QObject *parent = nullptr);
    ~WordlaneLevelsRepo() override;

    static std::unique_ptr<WordlaneLevelsRepo> createDefault() {
        return std::make_unique<WordlaneLevelsRepo>(QString::fromUtf8(BuildConfig::ContentBaseUrl));
    }

    QCoro::Task<std::optional<Maininfo>> getAppInfo();
    QCoro::Task<std::optional<Module>> getModule(const QString &name);
    QCoro::Task<std::optional<Dictbase>> getDict(const QString &name);
    QCoro::Task<std::optional<Inlinebase>> getInline(const QString &name);
    QCoro::Task<std::optional<ExploreBase>> getExplore(const QString &name);

    // Downloads address to savePath. The file at savePath is replaced only when the whole transfer
    // succeeded; until then an earlier file there stays as it was. Completes with the reason of a
    // failure (also written to the debug log), or with an empty text on success.
    QCoro::Task<QString> download_file(QString address, QString savePath,
                                       std::function<void(qint64 received, qint64 total)> onProgress);

    // The image source of a content path: the no-image picture for none, empty or a path under
    // "/fake" (content's way of saying a word has no picture), the local file when it exists, else
    // the server's address.
    [[nodiscard]] QUrl getImageProvider(const std::optional<QString> &path) const;
    Q_INVOKABLE QUrl getImageProvider(const QString &path) const {
        return getImageProvider(std::optional<QString>(path));
    }

    QCoro::Task<ImageResult> convertImageProviderToUint8List(const QUrl &source);

    [[nodiscard]] std::optional<QString> filesDir() const { return m_filesDir; }
    [[nodiscard]] QString baseUrl() const { return m_baseUrl; }

    // The local content directory, resolved now when the index has not been read yet (the
    // learner's own lists are there before any content is).
    [[nodiscard]] QString localDir() const;

    // Where the local content directory is; by default the platform's application data directory
    // (created when missing). An empty result leaves the directory unresolved.
    void setSupportDirResolver(std::function<QString()> resolver);
    // A transfer with no bytes moving for this long fails like any other network error.
    void setStallTimeout(std::chrono::milliseconds timeout) { m_stallTimeout = timeout; }
    [[nodiscard]] std::chrono::milliseconds stallTimeout() const { return m_stallTimeout; }

    static QUrl noImageSource();

private:
    struct Fetched {
        std::optional<QByteArray> body; // the body of a complete 200 answer
        QString error;
    };

    template <class T> QCoro::Task<std::optional<T>> readDocument(QString kind, QString name);
    QCoro::Task<Fetched> fetch(QUrl url);
    [[nodiscard]] QUrl serverUrl(const QString &contentPath) const;

    QNetworkAccessManager *client = nullptr;
    QString m_baseUrl;
    std::optional<QString> m_filesDir;
    std::function<QString()> m_supportDirResolver;
    std::chrono::milliseconds m_stallTimeout{15000};
};
