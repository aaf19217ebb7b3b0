#pragma once
// The settings form "Configurações": the clinic's required fields of the patient and supplier
// registries and its general options (table configuracoes_formularios, one row per origin "P",
// "F", "O"), the PDF reader's path and the archive database's connection values of the local
// settings file (ConfiguracaoLocal). Opened by the main menu in the tab "TConfiguracao".
//
// The first show loads the three origins of the session clinic, inserting the rows that do not
// exist yet. "Testar" connects the archive connection with the four typed values; "Salvar"
// writes the three rows (together), takes the archive values only when they are those of the
// archive connection's last successful connect, writes the local settings file and says
// "Configurações gravadas.".
#include <QPointer>
#include <QWidget>

#include "ConfiguracaoLocal.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TConfiguracoes : public QWidget
{
    Q_OBJECT

public:
    explicit TConfiguracoes(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    // "Cadastro de Pacientes": c1 .. c11 of origin "P"
    QList<QCheckBox *> ckbPaciente;
    // "Cadastro de Fornecedores": c1 .. c4 of origin "F"
    QList<QCheckBox *> ckbFornecedor;
    // "Outras configurações gerais": c1, c2 of origin "O"
    QList<QCheckBox *> ckbOutras;
    // PDF reader
    QPushButton *Button1 = nullptr; // "Localizar"
    QLabel *lbCaminhoAdobe = nullptr;
    // archive database
    QLineEdit *editIPServidor = nullptr;
    QLineEdit *editBancoDados = nullptr;
    QLineEdit *editUsuario = nullptr;
    QLineEdit *editSenha = nullptr;
    QPushButton *Button2 = nullptr; // "Testar"
    QLabel *lbResultadoTeste = nullptr;

    // The handlers (also run by the buttons).
    void FormShow();
    void btnSalvarClick();
    void btnCancelarClick();
    void Button1Click();
    void Button2Click();

    void SalvaDadosArquivamento();
    void SalvaDadosConfigIni();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAdobePath();
    bool m_shown = false;
};

namespace frmConfiguracoes {
// The form's global instance (cleared when the form is destroyed).
inline QPointer<TConfiguracoes> Configuracoes;
} // namespace frmConfiguracoes
