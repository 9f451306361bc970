#pragma once
// A job window's list as the item editors see it, for the tests of an editor: the rows are the
// keys a query reads from the job (first column), in the query's order, read again at every
// question so that rows added or deleted by the editor count at once.

#include "platform/controls/ItemEditor.h"
#include "platform/db/Db.h"

#include <QStringList>

namespace bv::test {

class ListaQuery : public ListaPadre {
public:
    ListaQuery(db::Database& job, const char* sql) : m_job(job), m_sql(QString::fromLatin1(sql)) {}
    QStringList Chiavi() const {
        const auto righe = db::LeggiRighe(m_sql, m_job);
        QStringList chiavi;
        if (!righe.isEmpty())
            for (const QVariant& v : righe.at(0)) chiavi << db::TestoValore(v);
        return chiavi;
    }
    int ContaRighe() const override { return static_cast<int>(Chiavi().size()); }
    int RigaSelezionata() const override { return m_riga; }
    void SelezionaRiga(int posizione) override { m_riga = posizione; }
    QString ChiaveSelezionata() const override {
        const QStringList c = Chiavi();
        return m_riga >= 1 && m_riga <= c.size() ? c.at(m_riga - 1) : QString();
    }
    void SelezionaChiave(const QString& chiave) override { m_riga = static_cast<int>(Chiavi().indexOf(chiave)) + 1; }

protected:
    db::Database& m_job;

private:
    QString m_sql;
    int m_riga = 0;
};

} // namespace bv::test
