#include "platform/controls/ChiaviNodo.h"

#include "platform/db/Istruzione.h"

namespace bv::ctrl {

bool LivelloAmmesso(const QVariant& livelloTesto, int livelloUtente)
{
    if (!livelloTesto.isValid() || livelloTesto.isNull())
        return true;
    const QString testo = livelloTesto.toString();
    if (testo.isEmpty())
        return true;
    const uint maschera = testo.at(0).unicode();
    const uint livello = static_cast<uint>(livelloUtente) & 0xFFu;
    return (maschera & ~livello) == 0;
}

QString PrimaParte(const QString& testo, const QString& separatore)
{
    if (separatore.isEmpty())
        return testo;
    const qsizetype i = testo.indexOf(separatore);
    return i < 0 ? testo : testo.left(i);
}

void SeparaChiaveNodo(const QString& chiave, QString& nodo, QString& qualificatore)
{
    qsizetype i = chiave.indexOf(QLatin1Char('\\'));
    if (i >= 0) {
        nodo = chiave.left(i);
        qualificatore = chiave.mid(i + 1);
        return;
    }
    i = chiave.indexOf(QLatin1Char('>'));
    if (i >= 0) {
        nodo = chiave.mid(i + 1);
        qualificatore = chiave.left(i);
        return;
    }
    nodo = chiave;
    qualificatore.clear();
}

QString CodificaCampoChiave(const QVariant& valore)
{
    QString testo = db::TestoValore(valore);
    testo.replace(QLatin1Char('%'), QLatin1String("%25"));
    testo.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    testo.replace(QLatin1Char('>'), QLatin1String("%3E"));
    return testo;
}

QString DecodificaCampoChiave(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo.at(i) == QLatin1Char('%') && i + 2 < testo.size()) {
            const QString codice = testo.mid(i + 1, 2).toUpper();
            if (codice == QLatin1String("25")) { r += QLatin1Char('%'); i += 2; continue; }
            if (codice == QLatin1String("5C")) { r += QLatin1Char('\\'); i += 2; continue; }
            if (codice == QLatin1String("3E")) { r += QLatin1Char('>'); i += 2; continue; }
        }
        r += testo.at(i);
    }
    return r;
}

QString ChiaveRecord(const QVariantList& valori, const QString& separatore)
{
    QStringList parti;
    parti.reserve(valori.size());
    for (const QVariant& v : valori)
        parti << CodificaCampoChiave(v);
    return parti.join(separatore);
}

QString ComponiChiaveElemento(const QString& prefisso, const QVariantList& valori, const QString& separatore)
{
    QString testa = prefisso;
    for (qsizetype i = 0; i < testa.size(); ++i) {
        if (testa.at(i) == QLatin1Char('>') || testa.at(i) == QLatin1Char('\\')) {
            testa[i] = QLatin1Char('\\');
            break;
        }
    }
    return testa + ChiaveRecord(valori, separatore);
}

QString ChiaveFiglio(const QString& qualificatore, const QString& figlio)
{
    if (qualificatore.isEmpty())
        return figlio;
    if (qualificatore.contains(QLatin1Char('>')) || qualificatore.contains(QLatin1Char('\\')))
        return figlio + QLatin1Char('\\') + qualificatore;
    return qualificatore + QLatin1Char('>') + figlio;
}

QStringList ValoriQualificatore(const QString& qualificatore, const QString& separatoreLivelli)
{
    QStringList valori;
    if (qualificatore.isEmpty())
        return valori;
    const QStringList livelli = separatoreLivelli.isEmpty() ? QStringList{qualificatore}
                                                            : qualificatore.split(separatoreLivelli);
    for (const QString& livello : livelli)
        for (const QString& campo : livello.split(SeparatoreChiavi))
            valori << DecodificaCampoChiave(campo);
    return valori;
}

} // namespace bv::ctrl
