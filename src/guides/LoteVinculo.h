#pragma once
// Putting a released TISS 4.00 guide into its operator's open billing lot (lotenovopadrao), the
// "Lote:" action of the three billing-side guide editors. Without widgets: the editor asks its
// questions and shows the messages; this class reads and writes.
//
//   LoteVinculo vinculo = LoteVinculo::daSessao(QStringLiteral("C"));   // lot kind "C", "E" or "H"
//   const LoteVinculo::Oferta o = vinculo.oferta(guId);
//   if (!o.ok()) { info(o.recusa); return; }
//   if (!ask(o.pergunta())) return;                                    // No: nothing written
//   const LoteVinculo::Resultado r = vinculo.inclui(guId, o.idLote);    // 0: a new lot
//   if (!r.ok()) { info(r.recusa); return; }                            // nothing was written
//   ... r.idLote holds the guide now ...
//
// inclui() is one transaction, run through GuiaAlteracao::aplica (the one way a guide is changed):
// it locks the guide row and checks it again (another desk may have changed or linked it since the
// offer), serialises the choice of the lot per clinic and operator
// (a locking read of the operator's row), so two desks that link guides of one operator at the
// same moment end in one lot, uses the chosen lot only while it is still open (for a new lot: an
// open lot of the same key that appeared meanwhile), then writes the guide (CodigoLote,
// GuiFaturada "S", its log line) and the lot's log line, each line put on top of the stored log
// in the statement that writes it. A failure throws (EDatabaseError) and leaves nothing written.
// Only a lot of the guide's clinic, operator, kind and TISS version that holds fewer than
// kMaximoGuiasLote guides is offered or used (its guides are counted under the lot's lock); a new
// lot takes the guide's version. A cooperative guide never goes into a lot. GuValida and GuiStatus of the guide are not
// touched.
#include <QString>
#include <QtGlobal>

class DbConnection;

class LoteVinculo
{
public:
    // The messages and questions of the lot link, as the editors show them.
    static const QString kLiberarAntes;      // the guide is not released ("F")
    static const QString kJaEmLote;          // CodigoLote >= 1 or GuiFaturada "S"
    static const QString kCancelada;         // GuiStatus "E"
    static const QString kLoteNaoAberto;     // the chosen lot was closed or changed meanwhile
    static const QString kGuiaNaoEncontrada; // no guide of this clinic and kind
    static const QString kOperadoraNaoEncontrada;
    static const QString kPerguntaNovoLote;   // no open lot: a new one will be made
    static const QString kPerguntaLoteAberto; // an open lot exists: put the guide in it?
    static const QString kCooperativa;        // GuTipoCobranca "O": charged to the cooperative
    static const QString kLoteCheio;          // the chosen lot holds kMaximoGuiasLote guides

    // The most guides one TISS lot file may carry: a lot that holds this many is full, neither
    // offered nor used by the link (the lot editor stops there as well).
    static constexpr int kMaximoGuiasLote = 100;

    // The guides of the clinic in lot idLote, counted by a locking read (so it sees what other
    // desks committed): call it with the lot's row locked.
    static int guiasNoLote(DbConnection &conn, qint64 cliId, qint64 idLote);

    // The lot kind of a guide kind: "C" -> "C", "S" -> "E", "H" -> "H"; empty for any other.
    static QString tipoLoteDaGuia(const QString &guTipoGuia);

    struct Oferta
    {
        QString recusa; // not empty: the message to show; nothing is offered
        qint64 idLote = 0; // the newest open lot of the guide's key; 0: none, a new one is offered
        bool ok() const { return recusa.isEmpty(); }
        // The question to ask before inclui() (kPerguntaLoteAberto or kPerguntaNovoLote).
        QString pergunta() const { return idLote > 0 ? kPerguntaLoteAberto : kPerguntaNovoLote; }
    };

    struct Resultado
    {
        QString recusa;        // not empty: refused, nothing was written
        qint64 idLote = 0;        // the lot that holds the guide now
        bool loteNovo = false; // the lot was created by this link
        bool ok() const { return recusa.isEmpty(); }
    };

    // tipoLote: "C", "E" or "H" (throws AppError for anything else). usuario: the name the log
    // lines carry (the session's LoginPor).
    LoteVinculo(DbConnection &conn, qint64 cliId, QString usuario, QString tipoLote);
    // DmClinica's connection, the session's clinic and LoginPor.
    static LoteVinculo daSessao(const QString &tipoLote);

    // Reads the guide again and answers what the editor offers: a refusal, the newest open lot
    // (DataGerado, then IdLote) of the guide's clinic, operator, kind and version, or none.
    Oferta oferta(qint64 guId);

    // Puts the guide into lot idLote (the offered one) or, with idLote 0, into a new lot (or the
    // open lot of its key that another desk made meanwhile). See the top of this file.
    Resultado inclui(qint64 guId, qint64 idLote);

    const QString &tipoLote() const { return m_tipoLote; }

private:
    DbConnection &m_conn;
    qint64 m_cliId;
    QString m_usuario;
    QString m_tipoLote;
};
