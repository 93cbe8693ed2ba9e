// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ansage.h"

#include <QAccessible>
#include <QPointer>

#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

Ansagenhoerer& Hoerer()
{
    static Ansagenhoerer hoerer;
    return hoerer;
}

} // namespace

void AnsagenhoererSetzen(Ansagenhoerer hoerer)
{
    Hoerer() = std::move(hoerer);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void Ansagen(QWidget* fenster, const QString& text)
{
    if (Hoerer()) {
        Hoerer()(text);
        return;
    }
    QAccessibleAnnouncementEvent ereignis(fenster, text);
    QAccessible::updateAccessibility(&ereignis);
}

#else

#include <QList>

namespace {

// One word, as a notification of the window. It is not among the window's
// children (no reader walking the controls meets it) and has no place on
// the screen.
class AnsageZugang : public QAccessibleInterface {
public:
    AnsageZugang(QWidget* fenster, const QString& text) : fenster_(fenster), text_(text) {}

    bool isValid() const override { return fenster_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return fenster_ ? fenster_->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(fenster_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text art) const override { return art == QAccessible::Name ? text_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Read as enabled and showing: readers drop the events of an object
    // without any state.
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> fenster_;
    QString text_;
};

// Each word is an object of its own, whose name never changes: a reader
// asks for the name after the event arrives, and may keep what it learnt
// of an object. The last few stay, for readers that ask late.
QList<QAccessible::Id>& Gesagte()
{
    static QList<QAccessible::Id> ids;
    return ids;
}

} // namespace

void Ansagen(QWidget* fenster, const QString& text)
{
    if (Hoerer()) {
        Hoerer()(text);
        return;
    }
    constexpr int Behalten = 4;
    QList<QAccessible::Id>& ids = Gesagte();
    while (ids.size() >= Behalten)
        QAccessible::deleteAccessibleInterface(ids.takeFirst());
    auto* zugang = new AnsageZugang(fenster, text);
    ids << QAccessible::registerAccessibleInterface(zugang);
    QAccessibleEvent ereignis(zugang, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&ereignis);
}

#endif
