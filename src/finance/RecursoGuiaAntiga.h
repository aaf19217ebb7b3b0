#pragma once
// Sending a finished 3.x guide to appeal ("Enviar conta para recurso" of the receipt forms): a
// linked, unbilled copy of the guide row (status "G", no provider number, release "N", no lot,
// no receipt values), for an SP/SADT guide with its procedure lines and its other expenses of
// kinds "01", "05" and "07", and the link written on both rows.
//
// One transaction: the guide row is locked and checked again (stored finished "F", no link
// yet), the copy inserted (its key from LAST_INSERT_ID), its lines and expenses, the link; any
// failure leaves no copy, no line and no link. Two desks pressing at once make one copy, the
// second is told the guide already has one.
//
//   if (auto recusa = RecursoGuiaAntiga::confere(guia.value("Con_CodigoReferenciaRecurso"), finalizar)) ...
//   ... the form's "Salvar" ...
//   RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::envia(conn, cliId, conCodigo, Guia::SADT);
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class DbConnection;

namespace RecursoGuiaAntiga {

// The kinds of 3.x guide on the appointment row (the fee guide's copy sits beside them, on its
// own table).
enum class Guia { Consulta, SADT };

QString mensagemJaPossui();     // "Esta conta já possui um recurso."
QString mensagemNaoFinalizada(); // "Esta conta deve ser finalizada para poder ser enviada para o recurso."
QString mensagemFalha();        // "Falha ao enviar conta para recurso, tente novamente."
QString mensagemEnviada();      // "Conta enviada para recurso, entre no menu Faturamento / Faturar Guias / Guias / Recurso."

// The form's checks before its save: a guide already appealed or itself a copy, then the
// "Finalizar conta" box not ticked. Empty when the appeal may go on.
std::optional<QString> confere(const QVariant &referenciaRecurso, bool finalizar);

struct Envio
{
    qint64 copia = 0; // Con_Codigo of the copy
    QString recusa;   // not sent: why (one of the messages above)
    QString erro;     // the server's text when the write failed (recusa is mensagemFalha())
    bool enviada() const { return copia > 0; }
};

// Makes the copy in one transaction; the guide must be the clinic's, stored finished and not
// linked. Never throws for a database failure: it comes back as recusa + erro.
Envio envia(DbConnection &conn, qint64 cliId, qint64 conCodigo, Guia guia);

// The columns copied: the guide row's 59, an SP/SADT line's 26 and an expense's 19 (Cli_ID and
// Con_Codigo included there).
const QStringList &colunasGuia();
const QStringList &colunasLinha();
const QStringList &colunasDespesa();
// The other-expense kinds the copy takes.
const QStringList &tiposDespesa();

// The fee guide's copy (guia_honorario and its lines): the same checks, one transaction and
// messages; the copy keeps the guide's number Hon_NumGuia, has kind "G", release "N", no lot, no
// receipt, finish or payout values, and points back to the guide, which then points to it.
Envio enviaHonorario(DbConnection &conn, qint64 cliId, qint64 honCodigo);
// The columns the fee copy takes: the guide row's 25 and a line's 24.
const QStringList &colunasHonorario();
const QStringList &colunasLinhaHonorario();

} // namespace RecursoGuiaAntiga
