#include "platform/ui/Ui.h"
#include "platform/ui/UscitaModifiche.h"

#include "platform/ui/Applicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace bv::ui {

namespace {

class UiSilenziosa final : public InterfacciaUtente {
public:
    void messaggio(const QString&, QChar) override {}
    Risposta domanda(const QString&, Pulsanti pulsanti, QChar) override { return RispostaPredefinita(pulsanti); }
    Risposta mostraErrore(int, const QString&, const QString&) override { return Ignora; }
    QString dialogoApri(OpzioniDialogo&) override { return {}; }
    QString dialogoSalva(OpzioniDialogo&) override { return {}; }
    QString scegliCartella(const QString&, const QString&, QWidget*) override { return {}; }
    void apriGuida(const QString&, const QString&) override {}
    bool apriDocumento(const QString&) override { return false; }
    void mostraSplash(bool, const QString&) override {}
};

InterfacciaUtente& Interfaccia() {
    static UiSilenziosa silenziosa;
    Applicazione* app = Applicazione::Corrente();
    return app && app->Interfaccia ? *app->Interfaccia : silenziosa;
}

} // namespace

Risposta RispostaPredefinita(Pulsanti pulsanti) {
    switch (pulsanti) {
    case Pulsanti::Ok:
    case Pulsanti::OkAnnulla: return Ok;
    case Pulsanti::SiNo:
    case Pulsanti::SiNoAnnulla: return Si;
    case Pulsanti::SiNoPredefinitoNo: return No;
    case Pulsanti::RiprovaAnnulla: return Riprova;
    case Pulsanti::InterrompiRiprovaIgnora: return Interrompi;
    case Pulsanti::OkAnnullaPredefinitoAnnulla: return Annulla;
    }
    return Ok;
}

QString TitoloApp() {
    const Applicazione* app = Applicazione::Corrente();
    return app ? app->Titolo : QStringLiteral("Brenvalto srl - BV410");
}

void Messaggio(const QString& testo, QChar icona) {
    if (testo.isEmpty()) return;
    Interfaccia().messaggio(testo, icona);
}
Risposta Domanda(const QString& testo, Pulsanti pulsanti, QChar icona) {
    return Interfaccia().domanda(testo, pulsanti, icona);
}
Risposta MostraErrore(int numero, const QString& descrizione, const QString& procedura) {
    return Interfaccia().mostraErrore(numero, descrizione, procedura);
}
Risposta DomandaModifiche(const QString& oggetto) {
    const QString testo = oggetto.isEmpty() ? QStringLiteral("Salvare le modifiche?")
                                            : QStringLiteral("Salvare le modifiche ") + oggetto + QLatin1Char('?');
    return Domanda(testo, Pulsanti::SiNoAnnulla, QLatin1Char('?'));
}
bool PuoUscire(bool modificato, const QString& oggetto, const std::function<bool()>& salva) {
    if (!modificato) return true;
    switch (DomandaModifiche(oggetto)) {
    case Si: return salva();
    case No: return true;
    default: return false;
    }
}
namespace {
// The folder, without its final separator, in the platform's form; "" for an empty or
// relative path.
QString Assoluta(const QString& cartella) {
    const QString c = QDir::fromNativeSeparators(cartella.trimmed());
    if (c.isEmpty() || QDir::isRelativePath(c)) return {};
    return QDir::cleanPath(c);
}
// cartella is base or lies in it (both absolute, cleaned).
bool Dentro(const QString& cartella, const QString& base) {
    if (base.isEmpty() || cartella.isEmpty()) return false;
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    if (cartella.compare(base, cs) == 0) return true;
    const QString conBarra = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return cartella.startsWith(conBarra, cs);
}
} // namespace

QString CartellaIniziale(const QString& richiesta) {
    const Applicazione* app = Applicazione::Corrente();
    const QString lavori = Assoluta(app && app->CartellaLavori ? app->CartellaLavori() : QString());
    QStringList installazione;
    if (QCoreApplication::instance()) installazione << Assoluta(QCoreApplication::applicationDirPath());
    if (app && app->CartellaInstallazione) installazione << Assoluta(app->CartellaInstallazione());
    const QString corrente = Assoluta(QDir::currentPath());
    auto nellInstallazione = [&](const QString& c) {
        return std::any_of(installazione.cbegin(), installazione.cend(), [&](const QString& i) { return Dentro(c, i); });
    };
    auto dellUtente = [&](const QString& c) {
        if (c.isEmpty() || !QFileInfo(c).isDir() || nellInstallazione(c)) return false;
        return c != corrente || Dentro(c, lavori) || c == QDir::cleanPath(QDir::homePath());
    };
    if (const QString c = Assoluta(richiesta); dellUtente(c)) return QDir::toNativeSeparators(c);
    if (!lavori.isEmpty() && !nellInstallazione(lavori)) {
        QDir().mkpath(lavori);
        if (dellUtente(lavori)) return QDir::toNativeSeparators(lavori);
    }
    return QDir::toNativeSeparators(QDir::homePath());
}

QString DialogoApri(OpzioniDialogo& opzioni) {
    opzioni.cartella = CartellaIniziale(opzioni.cartella);
    return Interfaccia().dialogoApri(opzioni);
}
QString DialogoSalva(OpzioniDialogo& opzioni) {
    opzioni.cartella = CartellaIniziale(opzioni.cartella);
    return Interfaccia().dialogoSalva(opzioni);
}
QString ScegliCartella(const QString& prompt, const QString& iniziale, QWidget* proprietario) {
    return Interfaccia().scegliCartella(prompt, CartellaIniziale(iniziale), proprietario);
}
namespace {
// The entry of a folder with that name, letter case ignored; "" when none.
QString Voce(const QDir& cartella, const QString& nome, QDir::Filters filtri) {
    if (nome.isEmpty() || !cartella.exists()) return {};
    for (const QString& v : cartella.entryList(filtri))
        if (v.compare(nome, Qt::CaseInsensitive) == 0) return cartella.filePath(v);
    return {};
}
} // namespace

PaginaGuida RisolviGuida(const QString& fileGuida, const QString& argomento) {
    PaginaGuida risultato;
    const qsizetype cancelletto = argomento.indexOf(QLatin1Char('#'));
    QString pagina = (cancelletto >= 0 ? argomento.left(cancelletto) : argomento).trimmed();
    // A window without a topic of its own opens the index of its help.
    if (argomento.trimmed().isEmpty()) pagina = QStringLiteral("index.htm");
    if (cancelletto >= 0) risultato.ancora = argomento.mid(cancelletto + 1).trimmed();
    const QFileInfo guida(QDir::fromNativeSeparators(fileGuida));
    // A help file given without its folder has no place to look in.
    if (guida.completeBaseName().isEmpty() || !guida.isAbsolute() || pagina.isEmpty() ||
        pagina.contains(QLatin1Char('/')) || pagina.contains(QLatin1Char('\\')) || pagina.startsWith(QLatin1Char('.')))
        return risultato;
    const QString cartella = Voce(guida.dir(), guida.completeBaseName(), QDir::Dirs | QDir::NoDotAndDotDot);
    if (cartella.isEmpty()) return risultato;
    const QString file = Voce(QDir(cartella), pagina, QDir::Files | QDir::Readable);
    if (!file.isEmpty()) risultato.pagina = QFileInfo(file).absoluteFilePath();
    return risultato;
}

QString CartellaGuida(const QString& fileGuida) {
    const QFileInfo guida(QDir::fromNativeSeparators(fileGuida));
    return QDir::toNativeSeparators(guida.dir().filePath(guida.completeBaseName()));
}

QString TestoGuidaMancante(const QString& fileGuida, const QString& argomento) {
    return QStringLiteral("Pagina della guida non disponibile: ") + argomento +
           QStringLiteral("\r\nLe pagine della guida si trovano nella cartella:\r\n") + CartellaGuida(fileGuida);
}

void ApriGuida(const QString& fileGuida, const QString& argomento) {
    if (RisolviGuida(fileGuida, argomento).pagina.isEmpty()) {
        Messaggio(TestoGuidaMancante(fileGuida, argomento), QLatin1Char('!'));
        return;
    }
    Interfaccia().apriGuida(fileGuida, argomento);
}
bool ApriDocumento(const QString& percorso) { return Interfaccia().apriDocumento(percorso); }
void MostraSplash(bool visibile, const QString& immagine) { Interfaccia().mostraSplash(visibile, immagine); }
void DatiSplash(const QString& testo) { Interfaccia().datiSplash(testo); }

} // namespace bv::ui
