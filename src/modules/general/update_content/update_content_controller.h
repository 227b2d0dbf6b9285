#pragma once

#include "core/base/screen_controller.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

// Downloads the whole lesson content as one archive and unpacks it into the local content
// directory, then closes its screen. A failed attempt keeps the old content and offers a retry.
class UpdateContentController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isError READ isError NOTIFY updated)
    Q_PROPERTY(double progress READ progress NOTIFY updated)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY updated)
    Q_PROPERTY(QString status READ status NOTIFY updated)
    Q_PROPERTY(QString megabytesText READ megabytesText NOTIFY updated)
    Q_PROPERTY(QColor progressColor READ progressColor NOTIFY updated)
    // Why the last attempt failed, in the words of the step that failed; empty otherwise.
    Q_PROPERTY(QString failure READ failure NOTIFY updated)

public:
    static inline const QString StatusDownload = QStringLiteral("Starting download...");
    static inline const QString StatusUnzip = QStringLiteral("Starting unzip...");
    static inline const QString StatusCleaning = QStringLiteral("Cleaning...");
    static inline const QString ArchiveName = QStringLiteral("all.zip");

    explicit UpdateContentController(QObject *parent = nullptr);

    void onReady() override;

    // One attempt: index, archive download, checked extraction, the new content version stored,
    // then back. Also the retry button's action.
    QCoro::Task<> downloadData();
    Q_INVOKABLE void Retry() { downloadData(); }
    // The download's progress callback; a total of -1 (size unknown) reports nothing.
    void showDownloadProgress(qint64 received, qint64 total);

    // The last attempt failed: its reason is known and the retry button shows.
    [[nodiscard]] bool isError() const { return !m_failure.isEmpty(); }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] qint64 totalBytes() const { return m_totalBytes; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString megabytesText() const;
    [[nodiscard]] QString failure() const { return m_failure; }
    // Black while the attempt goes well, red once it has failed.
    [[nodiscard]] QColor progressColor() const;
    // The per-cent counter's text for a (possibly animating) value: one decimal, "." and "%".
    Q_INVOKABLE [[nodiscard]] static QString percentText(double value);

    // Sets the current step's text and redraws.
    void setStatus(const QString &status);

    // The folder in which the private download folder is made; the content directory itself
    // (the same file system as the content) unless a test says otherwise.
    static void setTemporaryDirResolver(std::function<QString()> resolver);

private:
    // Empty when every step went through, else the reason the attempt stopped.
    QCoro::Task<QString> attempt();

    double m_progress = 0.0;
    qint64 m_totalBytes = 0;
    QString m_status;
    QString m_failure;
    bool m_running = false;
};

using UpdateContentBinding = ControllerBinding<UpdateContentController>;
