#pragma once
// Pending work moved into a doctor's open payout lot and taken out again, one call per menu
// item of the payout screen, each in one transaction that locks the lot: the lot tests, then,
// for the whole list at once, the payout marks set by one conditional statement per kind of work
// (source rows of the clinic and the lot's doctor, still free: the desk that loses a race is
// told, and nothing is written), the items written by one INSERT ... SELECT from the marked rows
// with the lot's doctor, and the lot's count and total set from its items. Any refused row undoes
// the whole action, and the first refused piece in the list's order is the one told.
//
//   RepasseMovimento m = RepasseMovimento::forSession();
//   if (auto aviso = m.inclui(lote, {{'C', conCodigo, conCodigo}}, Clock::today()))
//       show(aviso->texto, aviso->erro);
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class DbConnection;

namespace Repasse {

// A piece of pending work: its kind ("P" a receivable, "C" a consultation, "E" an SP/SADT line,
// "H" a fee line), the code the pending list shows (receivable, appointment or fee line) and
// the line's own code ("E" and "H"; the appointment for "C", the receivable for "P").
struct Trabalho
{
    char tipo = 'P';
    qint64 codigo = 0;
    qint64 id = 0;
};

// What an action ends with when it did not complete: the text and whether it is a failure
// (error icon) or a notice (information icon).
struct Aviso
{
    QString texto;
    bool erro = false;
    bool operator==(const Aviso &) const = default;
};

// "Cirurgião" for "00" ... "Intensivista" for "13", "Não Informado" for an empty code, any other
// code as it is.
QString rotuloParticipacao(const QString &grau);

inline const QString kMsgNoLote = QStringLiteral("Esta consulta se encontra no lote.");
inline const QString kMsgOutraEstacao =
    QStringLiteral("Este repasse já foi incluído em um lote por outra estação; a lista foi atualizada.");
inline const QString kMsgSemRecebimento = QStringLiteral("Erro ao localizar registro de recebimento.");
inline const QString kMsgSemConsulta = QStringLiteral("Erro ao localizar consulta para alterar status de repasse.");
inline const QString kMsgSemProcedimento = QStringLiteral("Erro ao localizar procedimento.");
inline const QString kMsgSemHonorario =
    QStringLiteral("Erro ao localizar honorário para alterar status de repasse.");
inline const QString kMsgNaoExcluiRepasse = QStringLiteral("Não foi possível exluir este repasse.");
inline const QString kMsgExclusaoNaoProcessada = QStringLiteral("Exclusão não processada.");
inline const QString kMsgErroSalvar = QStringLiteral("Um erro ocorreu ao salvar as informações.");
inline const QString kMsgErroExcluiRepasse = QStringLiteral("Não foi possível exluir este repasse, tente mais tarde.");
inline const QString kMsgErroExcluiCobranca =
    QStringLiteral("Não foi possível exluir esta cobrança, tente mais tarde.");

} // namespace Repasse

class RepasseMovimento
{
public:
    RepasseMovimento(DbConnection &connection, qint64 cliId);
    static RepasseMovimento forSession();

    // "Incluir o Selecionado" (one piece) and "Incluir Todos" (every pending piece, in list
    // order): all of them or none.
    std::optional<Repasse::Aviso> inclui(qint64 lote, const QList<Repasse::Trabalho> &trabalhos, const QDate &hoje);

    // "Remover o Selecionado": the item of the lot; "Remover Todos": every item (the marks that
    // name the lot cleared by one statement per kind, the items by one DELETE). Nothing, and no
    // message, while the lot is not open. A mark that names another lot is left as it is.
    std::optional<Repasse::Aviso> remove(qint64 lote, qint64 item);
    std::optional<Repasse::Aviso> removeTodos(qint64 lote);

private:
    struct Lote;
    struct Item
    {
        qint64 rep = 0;
        QString tipo;
        qint64 codigo = 0, proId = 0;
    };
    std::optional<Lote> travaLote(qint64 lote);
    std::optional<Repasse::Aviso> incluiTodos(const Lote &l, const QList<Repasse::Trabalho> &trabalhos);
    std::optional<Repasse::Aviso> confereUm(const Lote &l, const Repasse::Trabalho &t);
    std::optional<Repasse::Aviso> removeUm(const Lote &l, const Item &item);
    std::optional<Repasse::Aviso> removeItens(qint64 lote, std::optional<qint64> item);

    DbConnection &m_connection;
    qint64 m_cliId;
};
