#pragma once
// The clinic's plain-text exports ("Relatorios gerais da empresa"), opened in its own tab of the
// work area: active patients, doctors, operators and suppliers, one doctor's agenda over a date
// range, the medical records of the active patients and one operator's procedure table, each
// written as a tab- or ";"-separated TXT (Windows-1252) or a ";"-separated CSV (UTF-8) through
// ExportacaoEscrita. Nothing is written to the database.
//
// Every export is scoped by the session clinic (procedures through their operator's Cli_ID);
// the save dialog comes first (cancelled: nothing runs), then the query, and the file is
// written only when the query succeeded. While the server lacks a table an export reads
// (error 1146), the user is told the feature is not available yet and no file is written.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "RelatoriosGerais.h"

class Dataset;
class LookupComboBinding;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTabWidget;
class TRelatoriosGeraisEmpresa;

namespace frmRelatoriosGeraisEmpresa {
// The form while it exists.
inline QPointer<TRelatoriosGeraisEmpresa> RelatoriosGeraisEmpresa;
} // namespace frmRelatoriosGeraisEmpresa

class TRelatoriosGeraisEmpresa : public QWidget
{
    Q_OBJECT

public:
    // The kinds of rgRelatDiversos, by index.
    enum Relatorio { Pacientes, Medicos, Convenios, Fornecedores, Agenda, Prontuario, Procedimentos };
    // The file types of rgTipoarquivo, by index.
    enum TipoArquivo { TxtTabulacao, TxtPontoEVirgula, Excel };

    explicit TRelatoriosGeraisEmpresa(QWidget *parent = nullptr);
    ~TRelatoriosGeraisEmpresa() override;

    QTabWidget *PageControl1;
    QWidget *tsRelatorios;
    QGroupBox *rgRelatDiversos;
    QGroupBox *rgTipoarquivo;
    QDateEdit *dtIni;
    QDateEdit *dtFim;
    QComboBox *lkpMedico;
    QComboBox *lkpConvenio;
    QPushButton *btnGerarRelatorio;

    // The form's own datasets: the scratch query of the exports, the clinic's operators and its
    // active doctors.
    Dataset *UniQuery1;
    Dataset *dsCadOperadora;
    Dataset *dsMedicos;

    // "Gerar Relatório".
    void GerarRelatorio();
    // The checks of the agenda export (a doctor, at most 366 days) and of the procedure export
    // (an operator); each paints what it refuses and shows its message. True when they pass.
    bool ValidarCampos();
    bool ValidarCampos2();
    // The writers: `tipo` is the kind letter ("P", "M", "C", "F", "A", "D", "O"), `separador`
    // "TAB" or "PON".
    void ExportarDadosParaTxt(Dataset *query, qint64 cliId, const QString &tipo, const QString &separador);
    void ExportarDadosParaExcel(Dataset *query, qint64 cliId, const QString &tipo);

    int relatorioEscolhido() const;
    int tipoArquivoEscolhido() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void aoMostrar();
    void exportar(Dataset *query, qint64 cliId, const QString &tipo, int formato);
    bool verificaPedido(const RelatoriosGerais::Pedido &pedido, const QList<QPair<QString, QWidget *>> &caixas);

    LookupComboBinding *m_medico = nullptr;
    LookupComboBinding *m_convenio = nullptr;
};
