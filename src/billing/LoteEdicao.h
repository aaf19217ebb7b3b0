#pragma once
// The new-standard lots' writes and queries (lotenovopadrao and the guides' lot columns), for the
// lot editor, without widgets. Every read and write is scoped by the clinic; every action that
// writes is one transaction that first locks the lot row and checks it again, so two desks never
// put one guide into two lots, a lot never passes LoteVinculo::kMaximoGuiasLote guides, and a
// series is written whole or not at all. Log lines are put on top of the stored text in the
// statement that writes them.
//
//   LoteEdicao edicao(conn, cliId, LoginPor);
//   edicao.abreLivres(dsGLivres, opId, "C");                 // the free guides of a "C" lot
//   const LoteEdicao::Inclusao r = edicao.inclui(idLote, {guId});
//   if (!r.mensagem.isEmpty()) info(r.mensagem);
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class Dataset;
class DbConnection;

class LoteEdicao
{
public:
    LoteEdicao(DbConnection &conn, qint64 cliId, QString usuario);

    // --- the editor's queries (each opens the dataset, parameters set here) ---

    // The free guides a lot of kind tipoLote and operator opId may take: guides of a done, not
    // return-visit appointment with an accepted GuRegTipo, and guides without appointment (-1);
    // released, free, not cooperative; by date and time, at most kMaximoGuiasLote. An unknown
    // kind closes the dataset.
    void abreLivres(Dataset &ds, qint64 opId, const QString &tipoLote) const;
    // The lot's guides, by date and time, at most kMaximoGuiasLote, or every one when todas (a
    // guide whose appointment is gone is listed all the same).
    void abreGuiasDoLote(Dataset &ds, qint64 idLote, bool todas = false) const;
    // Count and total of all guides of the lot, with the operator's trade name.
    void abreDetalhes(Dataset &ds, qint64 idLote) const;
    // The lot row (every column).
    void abreLote(Dataset &ds, qint64 idLote) const;
    // The operator row the editor shows.
    void abreConvenio(Dataset &ds, qint64 opId) const;

    // --- writes ---

    struct Criacao
    {
        qint64 idLote = 0; // the new lot; 0 when refused
        QString recusa;
        bool ok() const { return recusa.isEmpty(); }
    };
    // A new open lot of the operator and kind, with the operator's TISS version and the first log
    // line. Refused, nothing written, when the operator's version is none of the nine.
    Criacao criaLote(qint64 opId, const QString &tipoLote);

    struct Inclusao
    {
        int incluidas = 0;
        int indisponiveis = 0; // no longer free: skipped
        bool cheio = false;    // stopped at the lot's limit
        int recusadas = 0;     // a coded value the lot's TISS version refuses: left out
        QString mensagem;      // what to tell the user; empty when all went in
    };
    // Puts the guides into the lot, in the given order: the lot's row locked with its count, one
    // locked read of the listed guides (which are still free for this lot, their codes, their
    // patients' names), the choice in order up to the limit, then one conditional statement that
    // moves the chosen ones, checking again that each is free. A guide carrying a code that the lot's
    // TISS version refuses stays out, each such code named in the message ("Guia <número> -
    // <paciente>: o ... não é aceito na versão ... do TISS."). todas: the message of "put all in"
    // for guides skipped.
    Inclusao inclui(qint64 idLote, const QList<qint64> &guias, bool todas = false);

    struct Remocao
    {
        int removidas = 0;
        int mantidas = 0;      // closed, gone, or no longer in the lot (counted for the message)
        QString mensagem;      // what to tell the user; empty when nothing to say
        bool recusada = false; // one guide refused: the editor does not refresh
    };
    // Takes the guides out of the lot. One guide (todas false) is refused with its message when
    // its receipt is closed or it has an active appeal copy; all (todas true) keep such guides and
    // say so once for closed ones.
    Remocao remove(qint64 idLote, const QList<qint64> &guias, bool todas);

    struct Renumeracao
    {
        qint64 novoLote = 0;
        QString recusa;
        bool ok() const { return recusa.isEmpty(); }
    };
    // A successor "A" of the same operator, kind and version takes every guide of the lot, its log
    // heads the old history; the old lot turns "R". Refused on "F" and "R".
    Renumeracao renumera(qint64 idLote);

    // --- closing ---

    // Runs `passo` (the editor's reads and writes on closing) as work that never needs the
    // server: the connection's notice of a failed connect is held back while it runs, and when
    // the server cannot be reached (a connect that fails, the connection lost under a statement)
    // the error's message comes back in place of the error. Any other error passes. Nothing
    // back: the step ran to its end.
    std::optional<QString> semExigirServidor(const std::function<void()> &passo) const;

private:
    DbConnection &m_conn;
    qint64 m_cliId;
    QString m_usuario;
};
