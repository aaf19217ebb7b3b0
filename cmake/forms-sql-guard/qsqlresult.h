// Shadows Qt's <qsqlresult.h> in the forms libraries: a form does not reach the database; its area's
// library reads and writes for it (cmake/VestrelFormsCheck.cmake).
#error "Um formulário não acessa o banco: <qsqlresult.h> pertence à biblioteca da área."
