#pragma once
// "Lista de Guias de Solicitação de Exames": a patient's exam-request guides made from his list
// (newest first), opened modally by the patient registry's "Exames" for its current patient;
// "Incluir" and "Alterar" open the guide editor, "Excluir" deletes a guide with its exams.
#include <QDialog>
#include <QPointer>

class DatasetGrid;
class QPushButton;
class QTableView;
class TListaGuiasDeSolicitacaoExames;

namespace frmListaGuiasDeSolicitacaoExames {
inline QPointer<TListaGuiasDeSolicitacaoExames> ListaGuiasDeSolicitacaoExames;
} // namespace frmListaGuiasDeSolicitacaoExames

class TListaGuiasDeSolicitacaoExames : public QDialog
{
public:
    explicit TListaGuiasDeSolicitacaoExames(qint64 pacCodigo, QWidget *parent = nullptr);

    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr;
    QTableView *GrListaPaciente = nullptr;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    qint64 guiaAtual() const;

    qint64 m_pacCodigo = 0;
    DatasetGrid *m_grid = nullptr;
    bool m_aberta = false;
};
