// Shadows Qt's <QtSql/qsqldriver.h> in the forms libraries: a form does not reach the database; its area's
// library reads and writes for it (cmake/VestrelFormsCheck.cmake).
#error "Um formulário não acessa o banco: <QtSql/qsqldriver.h> pertence à biblioteca da área."
