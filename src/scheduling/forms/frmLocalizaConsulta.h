#pragma once
// "Localizar Consulta": the appointments of the clinic whose patient's name contains the text
// typed (starts with it when the text has fewer than three characters; "%" and "_" taken
// literally), in every status, newest first, 500 at most (the user is told when there are more),
// with doctor, operator, phones and the status colours. Reads only (DmClinica->dsPesquisaConsulta).
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class Dataset;
class DatasetGrid;
class DbConnection;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TLocalizaConsulta;

namespace frmLocalizaConsulta {
inline QPointer<TLocalizaConsulta> LocalizaConsulta;
// The most appointments a search lists.
inline constexpr int LimiteConsultas = 500;
// How a search reads: from the matching patients to their appointments (few patients match), or
// along the clinic's appointments newest first, stopping at the limit (many match).
enum class Percurso { PorPaciente, PorData };
// The search's statement over :pCliID, :pConStatus, :pPacNome and :pLimite.
QString sqlPesquisa(Percurso percurso);
// The LIKE pattern of a typed text: contained, or a prefix when shorter than three characters.
QString padraoPesquisa(const QString &texto);
// The way to read for the pattern: by date when at least one in a hundred of the clinic's
// patients match, by patient otherwise.
Percurso percursoPara(DbConnection &conn, qint64 cliId, const QString &padrao);
// Opens `ds` on the search of `texto` (trimmed, not empty) for the clinic, at most
// LimiteConsultas rows; true when there were more.
bool pesquisa(Dataset &ds, qint64 cliId, const QString &texto);
} // namespace frmLocalizaConsulta

class TLocalizaConsulta : public QDialog
{
    Q_OBJECT

public:
    // Opened with the agenda's kind (TipoConsultaAgenda "C" consultations, anything else exams):
    // only the heading changes.
    explicit TLocalizaConsulta(const Aberturas::LocalizaConsulta &abertura, QWidget *parent = nullptr);

    QLabel *lbTitulo = nullptr;
    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTableView *GrConsultas = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void pesquisar();
    DatasetGrid *grid = nullptr;
};
