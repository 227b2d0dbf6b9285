/*
 * Finds lesson documents and pictures in a local directory or on the content server, and downloads
 * files to disk. getAppInfo has to be called before ordinary documents can be read, because it
 * sets m_filesDir, and readDocument gives up without that directory even when the server could
 * answer. The typed getters all go through readDocument, which reads and parses on pool threads so
 * that large documents do not block the caller. fetch and download_file both wait through finished
 * and judge the outcome with transferProblem. Failures travel back as empty records or error
 * texts.
 */
#include "data/providers/wordlane_levels_repo.h"

#include "core/ext/logging.h"

#include "core/ext/one_shot.h"
#include "core/platform/app_dirs.h"
#include "data/models/json_fields.h"
#include "data/providers/content_paths.h"
#include "data/providers/own_lists.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Ends when the reply finishes, or at once when the reply is destroyed first (the client going
// down with the repository), so a request in flight never holds its frame past the repository.
QCoro::Task<> finished(QPointer<QNetworkReply> reply) {
    // A reply that is already finished will not emit its signal again, so waiting for it here
    // would never end.
    if (!reply || reply->isFinished())
        co_return;
    auto *done = new OneShot(reply.data());
    QObject::connect(reply.data(), &QNetworkReply::finished, done, &OneShot::fire);
    co_await *done;
}

// Takes a ready-made text, and noquote keeps paths and names in it free of added quotes and
// escapes.
void logFailure(const QString &text) {
    qCDebug(lcContent).noquote() << "WordlaneLevelsRepo:" << text;
}

// When record is empty, error says why; when record is set, error carries no meaning.
template <class T> struct Parsed {
    std::optional<T> record;
    QString error;
};

// Tries up to three stages: the type's quick reader if it has one, then the JSON text parser, then
// the type's fromJson. It touches no repository state, so it can run on a pool thread.
template <class T> Parsed<T> parseDocument(const QByteArray &bytes) {
    Parsed<T> out;
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    // The check is made at compile time, so a record type without readQuickly simply has no such
    // branch and needs no stub.
    if constexpr (requires { T::readQuickly(begin, end); }) {
        // Large documents have a quicker reader for the common case; what it is unsure of is
        // decided below.
        out.record = T::readQuickly(begin, end);
        if (out.record)
            return out;
    }
    const std::optional<JsonFields::Json> doc = JsonFields::parseText(begin, end, &out.error);
    if (!doc)
        return out;
    QString error;
    out.record = T::fromJson(*doc, &error);
    if (!out.record)
        out.error = QStringLiteral("the document does not parse: ") + error;
    return out;
}

// Keeps "no file" apart from "a file that failed": readDocument goes on to the server only when
// exists is false, whatever parsed holds.
template <class T> struct LocalRead {
    bool exists = false;
    Parsed<T> parsed;
};

template <class T> LocalRead<T> readLocalDocument(const QString &path) {
    LocalRead<T> out;
    const QFileInfo info(path);
    // A directory that happens to bear the document's name counts as missing, so the server is
    // still asked.
    if (!info.exists() || info.isDir())
        return out;
    // Set before the file is opened, so that an unreadable file counts as present and is reported
    // instead of being passed over for the server's copy.
    out.exists = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.parsed.error = QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString();
        return out;
    }
    out.parsed = parseDocument<T>(file.readAll());
    if (!out.parsed.record)
        out.parsed.error = path + QStringLiteral(": ") + out.parsed.error;
    return out;
}

// Works on QImage, which unlike QPixmap may be used outside the GUI thread; what only names the
// source in the error text.
ImageResult decodeImage(const QByteArray &bytes, const QString &what) {
    ImageResult out;
    if (!out.image.loadFromData(bytes))
        out.error = QStringLiteral("cannot decode the picture ") + what;
    return out;
}

// The path may also be a Qt resource path starting with ":/", which QFile opens like a file on
// disk.
ImageResult readAndDecodeImage(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString()};
    return decodeImage(file.readAll(), path);
}

// Qt may end a reply whose connection was cut mid-body without an error; a body shorter than its
// announced length is a failed transfer all the same. (A compressed body is checked by its decoder.)
QString transferProblem(QNetworkReply *reply, qint64 received) {
    // Both an expired transfer timeout and abort() end with this error. download_file aborts after
    // a failed write, so it has to look at its own write error before it calls this function.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("the transfer stalled and was given up");
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // With 1000 bytes announced and 600 received the text reads "the connection ended after 600 of
    // 1000 bytes". A reply without a Content-Length skips the comparison.
    if (length.isValid() && !reply->hasRawHeader("Content-Encoding") && length.toLongLong() != received) {
        return QStringLiteral("the connection ended after %1 of %2 bytes")
            .arg(received)
            .arg(length.toLongLong());
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only 200 passes, so other 2xx answers such as 204 or 206 are failures too. A reply without a
    // status attribute reads as 0 and fails here.
    if (status != 200)
        return QStringLiteral("status ") + QString::number(status);
    return QString();
}

// Yields an empty text when the directory does not exist, which callers take as "not resolved".
QString defaultSupportDir() {
    const QString dir = applicationSupportDir();
    return QFileInfo(dir).isDir() ? dir : QString();
}

// Admits only http and https with a host, so a file or qrc address never reaches the network
// client through a caller that checks here.
bool isWebUrl(const QUrl &url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

// The network client is a child of the repository, and its replies are children of the client.
// Destroying the repository therefore destroys the replies too, which is what ends the waits in
// finished.
WordlaneLevelsRepo::WordlaneLevelsRepo(QString baseUrl, QObject *parent)
    : QObject(parent), client(new QNetworkAccessManager(this)), m_baseUrl(std::move(baseUrl)),
      m_supportDirResolver(&defaultSupportDir) {
    // Content paths begin with a slash, so a base ending in "content//" is cut to "content" to
    // avoid doubled slashes when the two are joined.
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
}

WordlaneLevelsRepo::~WordlaneLevelsRepo() = default;

void WordlaneLevelsRepo::setSupportDirResolver(std::function<QString()> resolver) {
    // An empty function restores the default, since calling an empty std::function would throw in
    // localDir or getAppInfo.
    m_supportDirResolver = resolver ? std::move(resolver) : std::function<QString()>(&defaultSupportDir);
}

QString WordlaneLevelsRepo::localDir() const {
    // The directory set by getAppInfo takes precedence; otherwise the resolver runs on each call
    // and its answer is not stored, so m_filesDir stays unset.
    return m_filesDir ? *m_filesDir : m_supportDirResolver();
}

QUrl WordlaneLevelsRepo::noImageSource() {
    return QUrl(QStringLiteral("qrc:/assets/images/common/com_sad_ghost_g.png"));
}

QUrl WordlaneLevelsRepo::serverUrl(const QString &contentPath) const {
    // The content path is set as decoded path data, so "?", "#" or "%" in it stay part of the path.
    QUrl url(m_baseUrl);
    QString basePath = url.path(QUrl::FullyDecoded);
    // The constructor trims the end of the whole base text, but the path inside it can still end
    // in a slash, for example when a query follows it.
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    // A base path "/content" and "/dict/a#b.json" give the path "/content/dict/a#b.json", with the
    // "#" sent encoded and not read as the start of a fragment.
    url.setPath(basePath + contentPath, QUrl::DecodedMode);
    return url;
}

// Returns the error without logging it, which lets getAppInfo stay silent while readDocument
// writes it out.
QCoro::Task<WordlaneLevelsRepo::Fetched> WordlaneLevelsRepo::fetch(QUrl url) {
    QNetworkRequest request(url);
    // Qt restarts this timer whenever data moves, so it limits stalls and not the total length of
    // a slow transfer.
    request.setTransferTimeout(static_cast<int>(m_stallTimeout.count()));
    QPointer<QNetworkReply> reply = client->get(request);
    auto finishing = finished(reply);
    co_await std::move(finishing);
    // The reply vanished together with the client, so the repository may be gone as well; no
    // member may be used from here on.
    if (!reply)
        co_return Fetched{std::nullopt, QStringLiteral("the request was dropped: ") + url.toString()};
    // Frees the reply on every return below. It uses deleteLater because this code may be resumed
    // from within the reply's own finished signal, where deleting the sender at once would crash.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
        reply.get(), [](QNetworkReply *r) { r->deleteLater(); });
    QByteArray body = reply->readAll();
    const QString problem = transferProblem(reply, body.size());
    if (!problem.isEmpty())
        co_return Fetched{std::nullopt, url.toString() + QStringLiteral(": ") + problem};
    co_return Fetched{std::move(body), QString()};
}

// Resolves the content directory before sending the request, so m_filesDir is set even when the
// index cannot be fetched. An empty answer from the resolver clears a directory set earlier.
QCoro::Task<std::optional<Maininfo>> WordlaneLevelsRepo::getAppInfo() {
    const QString dir = m_supportDirResolver();
    m_filesDir = dir.isEmpty() ? std::nullopt : std::optional<QString>(dir);

    // The index is always read from the server, and its failures are not logged.
    auto fetching = fetch(serverUrl(QStringLiteral("/info/info.json")));
    const Fetched fetched = co_await std::move(fetching);
    if (!fetched.body)
        co_return std::nullopt;
    co_return parseDocument<Maininfo>(*fetched.body).record;
}

// Shared path of the typed getters: check the name, find the root, try the local file, then ask
// the server. kind is both the folder name and the word used in log lines.
template <class T>
QCoro::Task<std::optional<T>> WordlaneLevelsRepo::readDocument(QString kind, QString name) {
    QPointer<WordlaneLevelsRepo> self(this);
    // The name becomes part of a file path and a server path, so it is checked before either is
    // built.
    if (!isSafeContentName(name)) {
        logFailure(QStringLiteral("refused the %1 name \"%2\"").arg(kind, name.toHtmlEscaped()));
        co_return std::nullopt;
    }
    const bool ownList = OwnLists::isOwnListName(name);
    // Own lists can be read before getAppInfo because localDir asks the resolver itself; other
    // documents need m_filesDir and stop here without it.
    const QString root = ownList ? localDir() : m_filesDir.value_or(QString());
    if (root.isEmpty()) {
        logFailure(QStringLiteral("%1/%2: the content directory is not resolved yet").arg(kind, name));
        co_return std::nullopt;
    }
    const QString contentPath = QLatin1Char('/') + kind + QLatin1Char('/') + name + QStringLiteral(".json");
    // The learner's own lists live only here: never asked of the server.
    if (ownList && (kind != QLatin1String("dict") || !OwnLists::idOf(name))) {
        logFailure(QStringLiteral("refused the %1 name \"%2\"").arg(kind, name.toHtmlEscaped()));
        co_return std::nullopt;
    }

    // A local file always wins, even a broken one: the server's copy never replaces it.
    const QString localPath =
        ownList ? OwnLists::documentPath(root, *OwnLists::idOf(name)) : root + contentPath;
    QFuture<LocalRead<T>> reading =
        QtConcurrent::run([localPath] { return readLocalDocument<T>(localPath); });
    LocalRead<T> local = co_await reading;
    if (local.exists) {
        if (!local.parsed.record)
            logFailure(local.parsed.error);
        // Returned before the check on self, since handing over a record already read needs
        // nothing from the repository.
        co_return std::move(local.parsed.record);
    }
    // The repository can be destroyed while the pool thread reads, and serverUrl and fetch below
    // use its members.
    if (!self)
        co_return std::nullopt;
    if (ownList) {
        logFailure(localPath + QStringLiteral(": no such list"));
        co_return std::nullopt;
    }

    const QUrl url = serverUrl(contentPath);
    auto fetching = fetch(url);
    const Fetched fetched = co_await std::move(fetching);
    if (!fetched.body) {
        logFailure(fetched.error);
        co_return std::nullopt;
    }
    const QByteArray body = *fetched.body;
    // The lambda holds its own reference to the implicitly shared body, so the bytes are not
    // copied. Nothing after the fetch touches a member, so self need not be checked again.
    QFuture<Parsed<T>> parsing = QtConcurrent::run([body] { return parseDocument<T>(body); });
    Parsed<T> parsed = co_await parsing;
    if (!parsed.record)
        logFailure(url.toString() + QStringLiteral(": ") + parsed.error);
    co_return std::move(parsed.record);
}

// This getter is not a coroutine itself: readDocument takes the name by value and keeps it in its
// frame, so the caller's string may go away while the read is pending. The getters below work the
// same way.
QCoro::Task<std::optional<Module>> WordlaneLevelsRepo::getModule(const QString &name) {
    return readDocument<Module>(QStringLiteral("module"), name);
}

// The only getter that can also return the learner's own lists, as readDocument refuses their
// names for other kinds.
QCoro::Task<std::optional<Dictbase>> WordlaneLevelsRepo::getDict(const QString &name) {
    return readDocument<Dictbase>(QStringLiteral("dict"), name);
}

QCoro::Task<std::optional<Inlinebase>> WordlaneLevelsRepo::getInline(const QString &name) {
    return readDocument<Inlinebase>(QStringLiteral("inline"), name);
}

QCoro::Task<std::optional<ExploreBase>> WordlaneLevelsRepo::getExplore(const QString &name) {
    return readDocument<ExploreBase>(QStringLiteral("explore"), name);
}

QCoro::Task<QString> WordlaneLevelsRepo::download_file(QString address, QString savePath,
                                                       std::function<void(qint64, qint64)> onProgress) {
    // Logs the reason and hands the same text back, so each failing return is also written to the
    // log.
    const auto fail = [](const QString &reason) {
        logFailure(reason);
        return reason;
    };
    const QUrl url(address);
    if (!isWebUrl(url))
        co_return fail(QStringLiteral("refused to download from \"%1\"").arg(address));

    // The transfer goes to a temporary file that becomes savePath only once it is complete.
    auto file = std::make_shared<QSaveFile>(savePath);
    // Opened before the request is sent, so an unwritable destination fails without any network
    // traffic.
    if (!file->open(QIODevice::WriteOnly))
        co_return fail(QStringLiteral("cannot write ") + savePath + QStringLiteral(": ") +
                       file->errorString());
    // Shared with the readyRead handler, which runs between the awaits and owns its share of the
    // file, the error and the byte count.
    auto writeError = std::make_shared<QString>();
    auto written = std::make_shared<qint64>(0);

    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(m_stallTimeout.count()));
    QPointer<QNetworkReply> reply = client->get(request);
    QNetworkReply *r = reply.get();
    // Writes each chunk as it arrives, so a large file is not held in memory. After a failed write
    // later chunks are still drained but no longer written.
    connect(r, &QNetworkReply::readyRead, r, [r, file, writeError, written] {
        const QByteArray chunk = r->readAll();
        if (writeError->isEmpty() && file->write(chunk) != chunk.size()) {
            *writeError = file->errorString();
            r->abort();
        }
        *written += chunk.size();
    });
    if (onProgress) {
        // Without a Content-Length the size is unknown until the end, and stays reported as unknown.
        connect(r, &QNetworkReply::downloadProgress, r, [r, onProgress](qint64 received, qint64 total) {
            const bool sized = r->header(QNetworkRequest::ContentLengthHeader).isValid();
            onProgress(received, sized ? total : -1);
        });
    }

    auto finishing = finished(reply);
    co_await std::move(finishing);
    if (!reply) {
        file->cancelWriting();
        co_return fail(QStringLiteral("the download of %1 was dropped").arg(address));
    }
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
        r, [](QNetworkReply *p) { p->deleteLater(); });
    // Picks up bytes that no readyRead delivered, and does so before the length check, which would
    // otherwise report a short transfer.
    const QByteArray rest = r->readAll();
    if (writeError->isEmpty() && !rest.isEmpty() && file->write(rest) != rest.size())
        *writeError = file->errorString();
    *written += rest.size();

    QString failure;
    // A write error comes first because the abort it caused would otherwise be reported as a
    // stalled transfer.
    if (!writeError->isEmpty()) {
        failure = QStringLiteral("cannot write ") + savePath + QStringLiteral(": ") + *writeError;
    } else if (const QString problem = transferProblem(r, *written); !problem.isEmpty()) {
        failure = address + QStringLiteral(": ") + problem;
    }

    if (!failure.isEmpty()) {
        file->cancelWriting();
        file->commit(); // discards the temporary file
        co_return fail(failure);
    }
    if (!file->commit())
        co_return fail(QStringLiteral("cannot save ") + savePath + QStringLiteral(": ") +
                       file->errorString());
    co_return QString();
}

QUrl WordlaneLevelsRepo::getImageProvider(const std::optional<QString> &path) const {
    if (!path || path->isEmpty() || isFakePicturePath(*path))
        return noImageSource();
    // The path is normalized before it is joined to the local root or the server's address, and
    // one that cannot be normalized shows the no-image picture.
    const std::optional<QString> clean = normalizedContentPath(*path);
    if (!clean) {
        logFailure(QStringLiteral("refused the picture path \"%1\"").arg(*path));
        return noImageSource();
    }
    // The pictures of the learner's own words are only ever local.
    const bool own = clean->startsWith(OwnLists::PicturesContentPath + QLatin1Char('/'));
    // When own is false this condition guarantees that m_filesDir holds a value, which the next
    // line dereferences.
    if (own || m_filesDir) {
        const QFileInfo local((own ? localDir() : *m_filesDir) + *clean);
        if (local.isFile())
            return QUrl::fromLocalFile(local.filePath());
        if (own)
            return noImageSource();
    }
    // The address is returned without asking whether the server has the picture; that shows only
    // when it is loaded.
    return serverUrl(*clean);
}

QCoro::Task<ImageResult> WordlaneLevelsRepo::convertImageProviderToUint8List(const QUrl &source) {
    QString localPath;
    // Turns "qrc:/assets/a.png" into ":/assets/a.png", the form in which QFile opens a resource.
    if (source.scheme() == QLatin1String("qrc"))
        localPath = QLatin1Char(':') + source.path(QUrl::FullyDecoded);
    else if (source.isLocalFile())
        localPath = source.toLocalFile();

    if (!localPath.isEmpty()) {
        QFuture<ImageResult> reading =
            QtConcurrent::run([localPath] { return readAndDecodeImage(localPath); });
        ImageResult result = co_await reading;
        co_return result;
    }

    if (!isWebUrl(source))
        co_return ImageResult{QImage(), QStringLiteral("unsupported image source ") + source.toString()};
    auto fetching = fetch(source);
    const Fetched fetched = co_await std::move(fetching);
    if (!fetched.body)
        co_return ImageResult{QImage(), fetched.error};
    const QByteArray body = *fetched.body;
    const QString what = source.toString();
    QFuture<ImageResult> decoding = QtConcurrent::run([body, what] { return decodeImage(body, what); });
    ImageResult result = co_await decoding;
    co_return result;
}
