// Reads every document of a built content layout through the application's own readers and fails
// (exit status 1) naming each file that the application could not use, and why.
//
//     validate_content <layout dir>
//
// The repository's local content directory is pointed at the layout and its server at an address
// that refuses connections, so every document must come from the layout itself. Besides parsing,
// it checks what a parse alone does not: activities of a kind the application knows that open
// existing content with words enough for them (the application's own table of activity kinds and
// its spelling rules), and pictures that exist in the layout and decode.
//
//     validate_content --kinds
//
// prints the activity kinds a module can name, as JSON, for the content build's packing.
#include "data/providers/content_checks.h"
#include "data/providers/wordlane_levels_repo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include <QCoroTask>

namespace {

QTextStream &err() {
    static QTextStream s(stderr);
    return s;
}

// The repository writes the reason of a failed read to the debug log; keep the last line.
QString g_lastLog;
void keepLastLine(QtMsgType, const QMessageLogContext &, const QString &msg) {
    g_lastLog = msg;
}

// Why the application's parser refuses the file, for the message; empty when it accepts it.
template <class T> QString parseError(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    const QByteArray bytes = f.readAll();
    const auto doc =
        nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (doc.is_discarded())
        return QStringLiteral("is not valid JSON");
    if (!doc.is_object())
        return QStringLiteral("is not a JSON object");
    QString error;
    if (!T::fromJson(doc, &error))
        return error.isEmpty() ? QStringLiteral("does not parse") : error;
    return {};
}

class Validator {
public:
    explicit Validator(QString layout)
        : m_layout(std::move(layout)), m_repo(QStringLiteral("http://127.0.0.1:1")) {
        m_repo.setSupportDirResolver([this] { return m_layout; });
        m_repo.setStallTimeout(std::chrono::milliseconds(2000));
    }

    QCoro::Task<int> run() {
        co_await m_repo.getAppInfo(); // resolves the local content directory; the index itself is read below
        checkIndex();

        for (const auto &[name, d] :
             co_await readAll<Dictbase>(QStringLiteral("dict"), &WordlaneLevelsRepo::getDict)) {
            const QString where = QStringLiteral("dict/") + name + QStringLiteral(".json");
            m_content.words.insert(name, d.items.value_or(QList<DictItem>{}));
            if (d.img.is_string())
                picture(where, QString::fromStdString(d.img.get<std::string>()));
            for (const DictItem &w : d.items.value_or(QList<DictItem>{}))
                if (w.image && !w.image->startsWith(QStringLiteral("/fake")))
                    picture(where, w.image);
        }
        co_await readAll<Inlinebase>(QStringLiteral("inline"), &WordlaneLevelsRepo::getInline);
        for (const auto &[name, scene] :
             co_await readAll<ExploreBase>(QStringLiteral("explore"), &WordlaneLevelsRepo::getExplore)) {
            for (const ExplorePanel &p : scene.items.value_or(QList<ExplorePanel>{}))
                picture(QStringLiteral("explore/") + name + QStringLiteral(".json"), p.image);
        }
        // modules last: their activities must open content that was read above
        for (const auto &[name, module] :
             co_await readAll<Module>(QStringLiteral("module"), &WordlaneLevelsRepo::getModule))
            checkModule(name, module);

        for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
            const QUrl source = m_repo.getImageProvider(it.key());
            if (!source.isLocalFile()) {
                fail(it.value(), QStringLiteral("the picture %1 is not in the layout").arg(it.key()));
                continue;
            }
            const ImageResult image = co_await m_repo.convertImageProviderToUint8List(source);
            if (!image.ok())
                fail(it.value(),
                     QStringLiteral("the picture %1 does not decode: %2").arg(it.key(), image.error));
        }
        QTextStream(stdout) << "validate_content: " << m_documents << " documents and " << m_pictures.size()
                            << " pictures read through the application's readers, " << m_failures
                            << " failures\n";
        co_return m_failures == 0 ? 0 : 1;
    }

private:
    QStringList names(const QString &kind) const {
        QStringList out;
        for (const QString &f :
             QDir(m_layout + u'/' + kind).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            out << f.chopped(5);
        return out;
    }

    // Reads every document of one kind through the repository; yields those that were read and
    // reports the others.
    template <class T>
    QCoro::Task<QList<std::pair<QString, T>>>
    readAll(QString kind, QCoro::Task<std::optional<T>> (WordlaneLevelsRepo::*get)(const QString &)) {
        QList<std::pair<QString, T>> read;
        const QStringList all = names(kind);
        for (const QString &name : all) {
            ++m_documents;
            g_lastLog.clear();
            std::optional<T> record = co_await (m_repo.*get)(name);
            if (!record) {
                refused(kind, name, &parseError<T>);
                continue;
            }
            m_content.found[kind] << name;
            read.append({name, std::move(*record)});
        }
        co_return read;
    }

    // A read that yielded nothing: the parser's own reason when it refuses the file, else the
    // repository's debug line.
    void refused(const QString &kind, const QString &name, QString (*why)(const QString &)) {
        const QString file = kind + u'/' + name + QStringLiteral(".json");
        QString reason = why(m_layout + u'/' + file);
        if (reason.isEmpty())
            reason = g_lastLog.isEmpty() ? QStringLiteral("the repository yields nothing") : g_lastLog;
        fail(file, reason);
    }

    void checkIndex() {
        const QString file = QStringLiteral("info/info.json");
        ++m_documents;
        if (const QString reason = parseError<Maininfo>(m_layout + u'/' + file); !reason.isEmpty())
            fail(file, reason);
    }

    void checkModule(const QString &name, const Module &m) {
        const QString file = QStringLiteral("module/") + name + QStringLiteral(".json");
        for (const QString &problem : ContentChecks::moduleProblems(m, m_content))
            fail(file, problem);
        for (const ModuleCat &cat : m.cats.value_or(QList<ModuleCat>{})) {
            for (const Activities &a : cat.activities.value_or(QList<Activities>{}))
                picture(file, a.img);
        }
    }

    void picture(const QString &where, const std::optional<QString> &path) {
        if (path && !path->isEmpty() && !m_pictures.contains(*path))
            m_pictures.insert(*path, where);
    }

    void fail(const QString &file, const QString &reason) {
        ++m_failures;
        err() << "validate_content: error: " << file << ": " << reason << Qt::endl;
    }

    QString m_layout;
    WordlaneLevelsRepo m_repo;
    ContentChecks::Layout m_content;   // what each kind of document holds, for the modules
    QMap<QString, QString> m_pictures; // content path -> the document that names it
    int m_documents = 0;
    int m_failures = 0;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--kinds") {
        QTextStream(stdout) << ContentChecks::kindsJson() << Qt::endl;
        return 0;
    }
    if (argc != 2) {
        err() << "usage: validate_content <layout dir> | --kinds" << Qt::endl;
        return 2;
    }
    const QString layout = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QFile::exists(layout + QStringLiteral("/info/info.json"))) {
        err() << "validate_content: error: " << layout << ": no info/info.json" << Qt::endl;
        return 1;
    }
    qInstallMessageHandler(keepLastLine);
    Validator validator(layout);
    int status = 1;
    QTimer::singleShot(0, [&] {
        [](Validator &v, int &status) -> QCoro::Task<> {
            status = co_await v.run();
            QCoreApplication::exit(0);
        }(validator, status);
    });
    app.exec();
    return status;
}
