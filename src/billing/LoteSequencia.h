#pragma once
// The transaction sequence of the lot files: a number taken inside the save's transaction and
// held until it ends, so a save that fails gives its number back (no row, no gap) and two desks
// never share one.
#include <QString>
#include <QtGlobal>

class DbConnection;

class LoteSequencia
{
public:
    virtual ~LoteSequencia() = default;
    // The next number, recorded for `lote`; the caller's transaction must be open.
    virtual qint64 reserva(DbConnection &conn, const QString &lote) = 0;
    // The saved file's path, recorded with its number in the same transaction.
    virtual void registraArquivo(DbConnection &conn, qint64 numero, const QString &caminho) = 0;
    // Whether the number's row names that file, read as committed: a locking read inside the
    // caller's transaction, so a save still ending on the server (its answer to COMMIT lost) is
    // waited for. Throws EDatabaseError when it cannot be read.
    virtual bool registrado(DbConnection &conn, qint64 numero, const QString &caminho) = 0;
};

// The new lots' series: one row of vestrel35_guias.sequencial_guia per file (GST "1", GSTLote the
// lot, GSTGuia "LOTECONSUL", GSTArquivo the path). The table has no clinic column: one series for
// the server, taken as the greatest number plus one under a locking read held to the commit, so
// the exports of every clinic queue on it.
class SequencialGuiaReserva : public LoteSequencia
{
public:
    qint64 reserva(DbConnection &conn, const QString &lote) override;
    void registraArquivo(DbConnection &conn, qint64 numero, const QString &caminho) override;
    bool registrado(DbConnection &conn, qint64 numero, const QString &caminho) override;
};
