// SPDX-License-Identifier: GPL-3.0-or-later
// The live source on a Wayland compositor that lets clients copy its
// outputs: the module of picker/wayland, loaded at the first picking.
#include "ort/programmort.h"
#include "picker/bildschirm.h"
#include "picker/farbquelle.h"
#include "picker/wayland/waylandaufnahme.h"

#include <QLoggingCategory>

#include <dlfcn.h>

#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcWayland, "tintaro.picker.wayland", QtCriticalMsg)

// The module stays loaded for the program's life once it was: its code
// may still be on the stack of a callback when a source is deleted.
WaylandAufnahmeOeffnen ModulLaden()
{
    static WaylandAufnahmeOeffnen oeffnen = []() -> WaylandAufnahmeOeffnen {
        const QByteArray pfad = DieserProgrammort().waylandModul.toLocal8Bit();
        void* modul = dlopen(pfad.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!modul) {
            qCWarning(lcWayland) << "cannot load" << pfad << dlerror();
            return nullptr;
        }
        return reinterpret_cast<WaylandAufnahmeOeffnen>(dlsym(modul, TINTARO_WAYLAND_EINSTIEG));
    }();
    return oeffnen;
}

class WaylandSchirm final : public Bildschirm {
public:
    explicit WaylandSchirm(WaylandAufnahme& a) : a_(a) {}
    QPoint Zeiger() override { return a_.Zeiger(); }
    void ZeigerSetzen(QPoint punkt) override { a_.ZeigerSetzen(punkt); }
    QRect MonitorUm(QPoint punkt) override { return a_.MonitorUm(punkt); }
    TColor Pixel(QPoint punkt) override
    {
        const std::int64_t rgb = a_.Pixel(punkt);
        if (rgb < 0)
            return CLR_INVALID;
        return FarbeBilden(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    }
    QImage Bereich(const QRect& bereich) override { return a_.Bereich(bereich); }

private:
    WaylandAufnahme& a_;
};

class Waylandquelle final : public Farbquelle {
public:
    Waylandquelle(QObject* besitzer, WaylandAufnahme* aufnahme)
        : Farbquelle(besitzer), aufnahme_(aufnahme), schirm_(*aufnahme)
    {
        // Told from inside libwayland's dispatch, handled after it: the
        // window may end the picking or open a message box, and neither
        // may run while the connection is dispatching.
        aufnahme_->Melden = [this](WaylandAufnahme::Ereignis e) {
            QMetaObject::invokeMethod(
                this,
                [this, e] {
                    switch (e) {
                    case WaylandAufnahme::Ereignis::Bewegt: Q_EMIT Bewegt(); break;
                    case WaylandAufnahme::Ereignis::Nehmen: Q_EMIT Nehmen(); break;
                    case WaylandAufnahme::Ereignis::Abbrechen: Q_EMIT Abbrechen(); break;
                    case WaylandAufnahme::Ereignis::Verloren: Q_EMIT Verloren(); break;
                    }
                },
                Qt::QueuedConnection);
        };
        aufnahme_->Taste = [this](int taste, Qt::KeyboardModifiers umschalter, bool wiederholt) {
            QMetaObject::invokeMethod(
                this, [=] { Q_EMIT Taste(taste, umschalter, wiederholt); }, Qt::QueuedConnection);
        };
    }
    QString Name() const override { return QStringLiteral("wayland:") + aufnahme_->Quelle(); }
    Bildschirm* Schirm() override { return &schirm_; }
    bool FensterFolgt() const override { return false; }
    bool Beginnen(QWidget*, QString* grund) override { return aufnahme_->Beginnen(grund); }
    void Beenden() override { aufnahme_->Beenden(); }

private:
    std::unique_ptr<WaylandAufnahme> aufnahme_;
    WaylandSchirm schirm_;
};

} // namespace

Farbquelle* WaylandquelleOeffnen(QObject* besitzer)
{
    const WaylandAufnahmeOeffnen oeffnen = ModulLaden();
    if (!oeffnen)
        return nullptr;
    QString grund;
    WaylandAufnahme* aufnahme = oeffnen(&grund);
    if (!aufnahme) {
        qCInfo(lcWayland) << "no live picking:" << grund;
        return nullptr;
    }
    qCInfo(lcWayland) << "live picking through" << aufnahme->Quelle();
    return new Waylandquelle(besitzer, aufnahme);
}
