#pragma once
// "Agendamento agrupado": a group of appointments (the main one, which the agenda shows, and
// those grouped under it) with its right-click menu: new copies for a consultation or an exams
// guide, cancel, reopen, receiving payment, the appointment's 3.x guide, ungrouping. Nothing in
// the program opens it yet; whoever does calls AbreLista(main) and runs it by class name.
// The menu's rules are AgrupadoMenu (no widgets); the writes are Agenda::GroupWrites.
#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class DatasetGrid;
class QAction;
class QMenu;
class QTableView;

namespace AgrupadoMenu {

// What the menu reads of the selected row.
struct Linha
{
    qint64 conCodigo = 0;
    bool principal = false;    // the group's main appointment
    QString status;            // Con_Status
    QString tipo;              // Con_Tipo
    QString origem;            // Con_Origem
    QString opSomenteGuiaSADT; // the operator's "SP/SADT guides only" mark
    bool marcaRepasse = false; // Con_repasse or Con_RepasseParticular "S"
};

struct Estado
{
    bool novaConsulta = false, novaExames = false, cancelar = false, reabrir = false, receber = false, guia = false,
         desagrupar = false;
    QString textoGuia = QStringLiteral("Guia");
    QString textoDesagrupar = QStringLiteral("Desagrupar esta guia");
    bool operator==(const Estado &) const = default;
};

// The items' states on opening the menu (no row: nullopt).
Estado estado(const std::optional<Linha> &linha);

inline const QString kMsgPrincipalCancelar = QStringLiteral(
    "Este é um agendamento principal, para cancelar, primeiro desagrupe todas as guias e efetue o cancelamento na "
    "agenda.");
inline const QString kMsgPrincipalDesagrupar =
    QStringLiteral("Este é um agendamento principal, para liberar, desagrupe primeiro todos os agendamentos listados.");
inline const QString kMsgFinalizadaFaturamento =
    QStringLiteral("Esta consulta já foi finalizada pelo faturamento, alterações não permitidas.");
inline const QString kMsgAlteradoOutraEstacao =
    QStringLiteral("Este agendamento foi alterado em outra estação; a lista foi atualizada.");
inline const QString kTextoPrincipal = QStringLiteral("Esta é a guia principal, desagrupe as outras primeiro");

} // namespace AgrupadoMenu

class TAgendamentoAgrupado : public QDialog
{
    Q_OBJECT

public:
    explicit TAgendamentoAgrupado(QWidget *parent = nullptr);

    // Opens DmClinica->dsAgendaGrupo on the session clinic's group of the main appointment.
    static void AbreLista(qint64 conCodigoPrincipal);

    QTableView *GrAgrupados;
    QMenu *PopupMenu1;
    QAction *mnNovaConsulta;
    QAction *mnNovaExames;
    QAction *mnCancelar;
    QAction *mnReabrir;
    QAction *mnReceber;
    QAction *mnGuia;
    QAction *mnDesagrupar;

    // Sets the items' states and texts for the selected row (as opening the menu does).
    void atualizaMenu();

private:
    void buildLayout();
    std::optional<AgrupadoMenu::Linha> linha() const;
    qint64 principal() const;
    void relista();
    void perdeu();
    void novaGuia(QChar origem);
    void cancelar();
    void reabrir();
    void desagrupar();
    void guia();
    void receber();
    DatasetGrid *m_grid = nullptr;
};

namespace frmAgendamentoAgrupado {
inline QPointer<TAgendamentoAgrupado> AgendamentoAgrupado;
}
