#include "platform/ui/UiScriptata.h"

#include "platform/ui/Applicazione.h"

namespace bv::ui {

UiScriptata::UiScriptata() {
    if (!Applicazione::Corrente()) m_applicazione = std::make_unique<Applicazione>();
    Applicazione::Corrente()->Interfaccia = this;
}
UiScriptata::~UiScriptata() {
    Applicazione::DimenticaInterfaccia(this);
}

QList<EventoUi> UiScriptata::eventi(EventoUi::Tipo tipo) const {
    if (tipo == EventoUi::Lavoro) return m_lavoro;
    QList<EventoUi> scelti;
    for (const auto& e : m_eventi)
        if (e.tipo == tipo) scelti.append(e);
    return scelti;
}

QStringList UiScriptata::messaggi() const {
    QStringList testi;
    for (const auto& e : m_eventi)
        if (e.tipo == EventoUi::Messaggio || e.tipo == EventoUi::Domanda) testi << e.testo;
    return testi;
}

bool UiScriptata::mostrato(const QString& parte) const {
    for (const auto& t : messaggi())
        if (t.contains(parte)) return true;
    return false;
}

void UiScriptata::messaggio(const QString& testo, QChar icona) {
    m_eventi.append({EventoUi::Messaggio, testo, icona, {}, 0, {}});
}

Risposta UiScriptata::domanda(const QString& testo, Pulsanti pulsanti, QChar icona) {
    m_eventi.append({EventoUi::Domanda, testo, icona, {}, 0, {}, pulsanti});
    if (m_risposte.empty()) throw DomandaInattesa("domanda senza risposta preparata: " + testo.toStdString());
    const Risposta r = m_risposte.front();
    m_risposte.pop_front();
    return r;
}

Risposta UiScriptata::mostraErrore(int numero, const QString& descrizione, const QString& procedura) {
    m_eventi.append({EventoUi::Errore, descrizione, QLatin1Char('x'), procedura, numero, {}});
    if (m_risposteErrore.empty())
        throw DomandaInattesa("errore senza risposta preparata in " + procedura.toStdString() + ": " +
                              descrizione.toStdString());
    const Risposta r = m_risposteErrore.front();
    m_risposteErrore.pop_front();
    return r;
}

QString UiScriptata::prossimoFile(EventoUi::Tipo tipo, OpzioniDialogo& opzioni) {
    m_eventi.append({tipo, opzioni.titolo, {}, opzioni.nomeFile, 0, opzioni});
    if (m_file.empty()) throw DomandaInattesa("dialogo senza scelta preparata: " + opzioni.titolo.toStdString());
    const SceltaFile s = m_file.front();
    m_file.pop_front();
    opzioni.indiceFiltro = s.indiceFiltro;
    return s.percorso;
}

QString UiScriptata::dialogoApri(OpzioniDialogo& opzioni) { return prossimoFile(EventoUi::DialogoApri, opzioni); }
QString UiScriptata::dialogoSalva(OpzioniDialogo& opzioni) { return prossimoFile(EventoUi::DialogoSalva, opzioni); }

QString UiScriptata::scegliCartella(const QString& prompt, const QString& iniziale, QWidget*) {
    m_eventi.append({EventoUi::Cartella, prompt, {}, iniziale, 0, {}});
    if (m_cartelle.empty()) throw DomandaInattesa("scelta di cartella senza risposta preparata");
    const QString c = m_cartelle.front();
    m_cartelle.pop_front();
    return c;
}

void UiScriptata::apriGuida(const QString& fileGuida, const QString& argomento) {
    m_eventi.append({EventoUi::Guida, fileGuida, {}, argomento, 0, {}});
}

bool UiScriptata::apriDocumento(const QString& percorso) {
    m_eventi.append({EventoUi::Documento, percorso, {}, {}, 0, {}});
    return m_apriRiesce;
}

void UiScriptata::mostraSplash(bool visibile, const QString& immagine) {
    m_eventi.append({EventoUi::Splash, immagine, {}, visibile ? QStringLiteral("1") : QStringLiteral("0"), 0, {}});
}

void UiScriptata::inizioLavoro(const QString& testo, qint64 totale, bool annullabile) {
    m_lavoroAnnullabile = annullabile;
    m_passi = 0;
    m_lavoro.append({EventoUi::Lavoro, testo, annullabile ? QLatin1Char('a') : QChar(), QStringLiteral("inizio"),
                     static_cast<int>(totale), {}});
}

bool UiScriptata::avanzaLavoro(qint64 fatti, const QString& testo) {
    m_lavoro.append({EventoUi::Lavoro, testo, {}, QStringLiteral("passo"), static_cast<int>(fatti), {}});
    ++m_passi;
    return !(m_lavoroAnnullabile && m_annullaAlPasso > 0 && m_passi >= m_annullaAlPasso);
}

void UiScriptata::fineLavoro() { m_lavoro.append({EventoUi::Lavoro, {}, {}, QStringLiteral("fine"), 0, {}}); }

} // namespace bv::ui
