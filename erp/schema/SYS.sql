-- Tables of the schema SYS.
-- Job queue of the database (schema SYS, kept in the main database).
CREATE TABLE DBA_JOBS (
    JOB NUMBER,
    LOG_USER VARCHAR2(30),
    WHAT VARCHAR2(4000),
    LAST_DATE DATE,
    NEXT_DATE DATE,
    BROKEN VARCHAR2(1) DEFAULT 'N',
    FAILURES NUMBER DEFAULT 0,
    PRIMARY KEY (JOB)
);
