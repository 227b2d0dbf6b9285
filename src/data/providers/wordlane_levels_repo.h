#pragma once

#include "build_config.h"

#include <QObject>

#include <memory>

// The single gateway to lesson content; filled in by the content work.
class WordlaneLevelsRepo : public QObject {
    Q_OBJECT
public:
    explicit WordlaneLevelsRepo(QString baseUrl, QObject *parent = nullptr)
        : QObject(parent), m_baseUrl(std::move(baseUrl)) {}
    static std::unique_ptr<WordlaneLevelsRepo> createDefault() {
        return std::make_unique<WordlaneLevelsRepo>(QString::fromUtf8(BuildConfig::ContentBaseUrl));
    }

private:
    QString m_baseUrl;
};
