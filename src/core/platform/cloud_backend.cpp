/*
 * Checks the form of the build's cloud options and records whether they passed; no network call is
 * made here. Validation stops at the first failing rule and returns its text, and an empty text
 * means success. The outcome of the latest init is kept in the single shared instance.
 */
#include "core/platform/cloud_backend.h"

#include "core/ext/logging.h"

#include "build_config.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
bool matches(const QString &value, const char *pattern) {
    // Anchoring makes the pattern cover the whole value, so extra characters before or after a
    // valid part are refused.
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))
        .match(value)
        .hasMatch();
}
} // namespace

CloudBackend &CloudBackend::instance() {
    static CloudBackend backend;
    return backend;
}

CloudBackend::Options CloudBackend::buildOptions() {
    // The values are matched to the fields by position, so this order must follow the declaration
    // order in Options.
    return {QString::fromUtf8(BuildConfig::CloudApiKey),
            QString::fromUtf8(BuildConfig::CloudAppId),
            QString::fromUtf8(BuildConfig::CloudMessagingSenderId),
            QString::fromUtf8(BuildConfig::CloudProjectId),
            QString::fromUtf8(BuildConfig::CloudAuthDomain),
            QString::fromUtf8(BuildConfig::CloudStorageBucket),
            QString::fromUtf8(BuildConfig::CloudMeasurementId)};
}

QString CloudBackend::validate(const Options &o) {
    if (o.apiKey.size() != 39)
        return QStringLiteral("the API key must have 39 characters");
    if (!matches(o.messagingSenderId, "[0-9]{13}"))
        return QStringLiteral("the messaging sender id must have 13 digits");
    // The fixed parts take 41 of the 42 characters (two colons and "web:" are 6, the sender id 13,
    // the hex part 22), which leaves one digit for the leading number. The second section must
    // repeat the sender id checked above.
    if (o.appId.size() != 42 || !matches(o.appId, "[0-9]+:[0-9]{13}:web:[0-9a-f]{22}") ||
        o.appId.section(QLatin1Char(':'), 1, 1) != o.messagingSenderId)
        return QStringLiteral(
            "the application id must be a number, the sender id, \"web\" and 22 hex digits");
    if (o.projectId.size() != 11)
        return QStringLiteral("the project id must have 11 characters");
    // The dot belongs to the prefix, so a longer name that merely begins with the project id does
    // not pass.
    if (!o.authDomain.startsWith(o.projectId + QLatin1Char('.')))
        return QStringLiteral("the authentication domain must be a host name of the project");
    if (!o.storageBucket.startsWith(o.projectId + QLatin1Char('.')))
        return QStringLiteral("the storage bucket must be a host name of the project");
    if (o.measurementId.size() != 12)
        return QStringLiteral("the measurement id must have 12 characters");
    return {};
}

bool CloudBackend::init(const Options &options) {
    // A partly filled set is not treated as absent: one of these three being present is enough to
    // reach validation and get its problem logged.
    const bool empty = options.apiKey.isEmpty() && options.appId.isEmpty() && options.projectId.isEmpty();
    if (empty) {
        qCDebug(lcPlatform) << "CloudBackend: no options in this build; the client stays idle";
        m_initialised = false;
        return false;
    }
    const QString problem = validate(options);
    if (!problem.isEmpty())
        qCDebug(lcPlatform).noquote() << "CloudBackend: options rejected:" << problem;
    m_initialised = problem.isEmpty();
    return m_initialised;
}
