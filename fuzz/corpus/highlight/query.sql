-- customers with orders
SELECT c.name, COUNT(*) AS n, 'it''s'
FROM customer c
INNER JOIN orders o ON o.customer_id = c.id
WHERE o.total > 100.50 AND c.city = @city
/* grouped
   by name */
GROUP BY c.name;
CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(30));
