#pragma once
// Carrying a new-standard lot from filled to delivered and finished, without widgets: finalising
// and reopening, removing a lot left without guides when the editor closes, the delivery protocol
// and date (which set the expected payment date), the lot's remarks and the operator's delivery
// instructions and portal access. Each write is one transaction: the lot row is locked (lot and
// clinic), its guides counted on the server, its state checked again, and the change written with
// its log line put on top of LotLog in the same statement. A lot found in a state the action does
// not take (another desk finalised, removed or emptied it) gets nothing and the caller is told.
//
//   LoteEntrega entrega(conn, cliId, LoginPor);
//   const LoteEntrega::Resultado r = entrega.finalizaOuReabre(idLote, "A");
//   if (!r.mensagem.isEmpty()) info(r.mensagem);
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

class DbConnection;

class LoteEntrega
{
public:
    LoteEntrega(DbConnection &conn, qint64 cliId, QString usuario);

    struct Resultado
    {
        enum class Tipo {
            Gravado,  // written
            Nada,     // nothing to do (no lot, no guide, a removed lot)
            Alterado, // the lot changed on another desk: nothing written, mensagem says so
            Recusado, // refused by a rule: nothing written, mensagem says why
        };
        Tipo tipo = Tipo::Nada;
        QString situacao; // the lot's state afterwards (empty when there is no lot)
        QString mensagem;
        bool gravado() const { return tipo == Tipo::Gravado; }
    };

    // "Finalizar/Reabrir": an open or sent lot holding a guide becomes "F" (DataConfirmacao now);
    // a finalised one "A" again (protocol and dates kept) unless a guide's receipt is closed.
    // situacaoVista: the state the editor shows; a lot found otherwise is not touched.
    Resultado finalizaOuReabre(qint64 idLote, const QString &situacaoVista);

    // The delivery protocol and date: a protocol makes an open or sent lot holding a guide "E" with
    // the delivery date and the expected payment date (the date plus the operator's days until
    // payment, when above 0; else kept); an empty one makes it "A" with both dates cleared. A
    // protocol without a date is refused with kInformeDataEntrega.
    Resultado entrega(qint64 idLote, const QString &situacaoVista, const QString &protocolo,
                      const std::optional<QDate> &dataEntrega);

    // Closing the editor: a lot without guides ("A", "E" or "F") becomes "R" with its line; a lot
    // holding a guide, or already removed, is left as it is.
    Resultado fecha(qint64 idLote);

    // The remarks: LoteDescricao and, when not empty, its log line, in one statement.
    Resultado observacoes(qint64 idLote, const QString &texto);

    // The operator's delivery instructions and portal access, the seven columns only (a change to
    // the operator's other columns made meanwhile stays). Sites are stored lower case. False when
    // the clinic has no such operator.
    struct DadosEnvio
    {
        QString Op_DescreveEntrega;
        QString Con_SiteAtendimento, Con_UsuarioAtendimento, Con_SenhaAtendimento;
        QString Con_SiteFaturamento, Con_Usuario, Con_Senha;
        bool operator==(const DadosEnvio &) const = default;
    };
    bool gravaDadosEnvio(qint64 opId, const DadosEnvio &dados);

private:
    DbConnection &m_conn;
    qint64 m_cliId;
    QString m_usuario;
};
