#pragma once
// The personal-data forms of the three kinds of user (employee, administrator, doctor): one
// family with the same buttons, states and password rule, each on the logged user's own row of
// the data module (dscadFuncionario, dsUsuarioMestre, dsMedicoLogin). The three form classes
// (TAlteradadospessoais, TAlteraDadosAdministrativo, TAlteradadospessoaismedico) give their
// columns and checks to TDadosPessoais.
//
// The checks of "Salvar" are DadosPessoais::verifica (the password by ValidaSenha); the form
// focuses the box of the column it names. A password typed in "Senha" is stored as the login
// hashes it (SHA1FromString of the text as typed, not trimmed), once every check passes; blank
// boxes keep the stored hash.
// Closing the form with an edit pending cancels the edit, so nothing unchecked is posted later.
#include <QDialog>
#include <QString>

#include "DadosPessoaisRegras.h"

class CatalogDataset;
class DataLink;
class QLabel;
class QLineEdit;
class QPushButton;

class TDadosPessoais : public QDialog
{
    Q_OBJECT

public:
    // The columns and checks of one kind of user.
    struct Kind
    {
        const char *objectName;
        QString caption;
        QString heading;
        CatalogDataset *dataset = nullptr;
        const char *login, *data, *nome, *fone1, *fone2, *email, *senha; // fone2 may be nullptr
        bool nomeEditavel = false; // the administrator's name; read-only for the others
        bool checaNome = false;    // step a: the name is required
        bool checaFone = false;    // step c: the telephone is required
        QString ajuda;             // help file; empty: no help button
    };

    TDadosPessoais(const Kind &kind, QWidget *parent = nullptr);
    ~TDadosPessoais() override;

    QLabel *lbTitulo = nullptr;
    QLineEdit *editLogin = nullptr;
    QLineEdit *editDataCadastro = nullptr;
    QLineEdit *editNome = nullptr;
    QLineEdit *editFone1 = nullptr;
    QLineEdit *editFone2 = nullptr; // nullptr for the administrator
    QLineEdit *editEmail = nullptr;
    QLineEdit *editSenha = nullptr;
    QLineEdit *editRepitaSenha = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnAjuda = nullptr; // nullptr for the doctor

    void alterar();
    void cancelar();
    void salvar();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cancelaPendente();

    Kind m_kind;
    DataLink *link = nullptr;
};
