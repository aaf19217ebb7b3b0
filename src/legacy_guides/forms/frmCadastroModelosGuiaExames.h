#pragma once
// "Cadastro de Modelos de Guias de Exames": the clinic's named exam models (lists of procedures
// with quantities loaded into an exam-request guide in one step), each filed under an operator or
// for all operators (shown in dark red). Opened modally by the menu ("Modelos" > "Guia de
// Solicitação de Exames") and by the guide's "Alterar Modelo"; its effect is the rows it writes.
#include <QDialog>
#include <QPointer>

#include "SolicitacaoExames.h"

class DatasetGrid;
class EntradaExame;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class TCadastroModelosGuiaExames;

namespace frmCadastroModelosGuiaExames {
inline QPointer<TCadastroModelosGuiaExames> CadastroModelosGuiaExames;
// The colour of a model for all operators and of its legend (TColor 128).
inline const QColor kTodasOperadoras(128, 0, 0);
} // namespace frmCadastroModelosGuiaExames

class TCadastroModelosGuiaExames : public QDialog
{
public:
    explicit TCadastroModelosGuiaExames(QWidget *parent = nullptr);

    QComboBox *lkpOperadora = nullptr;
    QCheckBox *ckbTodosOsModelos = nullptr;
    QLineEdit *editModeloNome = nullptr;
    QPushButton *Button7 = nullptr; // "Salvar Modelo"
    QPushButton *Button6 = nullptr; // "Excluir Modelo"
    QTableView *GrModelos = nullptr;
    EntradaExame *entrada = nullptr;
    QPushButton *Button4 = nullptr; // the exam's "Salvar"
    QTableWidget *GrExames = nullptr;
    QPushButton *Button3 = nullptr; // "Fechar"

    qint64 operadoraEscolhida() const; // 0 when none
    qint64 modeloAtual() const;        // 0 when none

    void Button7Click();
    void Button6Click();
    void Button4Click();
    void Excluirprocedimento1Click();
    void Alterarquantidade1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void FormShow();
    void dOperadoraListaDataChange();
    void dExibeModeloDataChange();
    void mostraLinhas();

    DatasetGrid *m_gridModelos = nullptr;
    QList<SolicitacaoExames::Linha> m_linhas;
    bool m_aberta = false;
};
