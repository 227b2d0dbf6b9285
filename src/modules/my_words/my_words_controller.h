#pragma once

#include "core/base/screen_controller.h"
#include "data/providers/own_lists.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>

class WordlaneLevelsRepo;

// One of the learner's lists as the lists screen draws it.
struct OwnListRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool isDamaged MEMBER isDamaged CONSTANT)
    Q_PROPERTY(bool canPlay MEMBER canPlay CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString name;
    QString detail; // "12 words", or why the list cannot be read
    bool isDamaged = false;
    bool canPlay = false;
    QString accessibleName;
};

// The learner's own word lists: made, renamed and deleted here, edited on the list editor and
// practised through the activity chooser, which offers the activities a list has words enough for.
class MyWordsController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY updated)
    Q_PROPERTY(QVariantList lists READ lists NOTIFY listsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY updated)

public:
    explicit MyWordsController(QObject *parent = nullptr);

    void onInit() override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QVariantList lists() const { return m_rows; }
    [[nodiscard]] bool isEmpty() const { return !m_isLoading && m_lists.isEmpty(); }
    [[nodiscard]] const QList<OwnLists::Summary> &summaries() const { return m_lists; }

    // Asks for a name, makes the list and opens it in the editor.
    Q_INVOKABLE void NewList();
    Q_INVOKABLE void Rename(int index);
    Q_INVOKABLE void Delete(int index);
    Q_INVOKABLE void Edit(int index);
    // The chooser of activities over the list.
    Q_INVOKABLE void Play(int index);

    // Makes a list without asking (the dialog's answer); false with a message when it cannot.
    QCoro::Task<bool> create(QString name);

    static inline const QString NameDialogView =
        QStringLiteral("modules/my_words/widgets/ListNameDialog.qml");
    static inline const QString ConfirmDialogView =
        QStringLiteral("modules/my_words/widgets/ConfirmDialog.qml");

signals:
    void listsChanged();
    // The lists were read again (tests wait on it).
    void settled();

private:
    QCoro::Task<> reload();
    QCoro::Task<> newList();
    QCoro::Task<> rename(QString id, QString name);
    QCoro::Task<> remove(QString id, QString name);
    QCoro::Task<> play(QString id);
    QCoro::Task<QString> askName(QString current);
    void cameBack();
    void describe();
    void failed(const QString &why);
    [[nodiscard]] const OwnLists::Summary *at(int index) const;

    QPointer<WordlaneLevelsRepo> m_repo;
    QString m_supportDir;
    QList<OwnLists::Summary> m_lists;
    QVariantList m_rows;
    bool m_isLoading = true;
};

using MyWordsBinding = ControllerBinding<MyWordsController>;
